-- Adds the mono tracks CFG.tracks (the input track, then the pilot track),
-- each holding one silent region of CFG.length samples at 0, marks that
-- range for the session range and saves. The driver then writes the test
-- input and the pilot over the regions' files: the scripting interface has
-- no import, but a bounce of an empty track makes a region of the right
-- length.
local s = open_session()
local master_in = s:master_out():input():audio(0):name()

local function add_silent_track(name)
  local tracks = s:new_audio_track(1, 1, nil, 1, name,
    ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false)
  if tracks:size() ~= 1 then fail("cannot add the track " .. name) end
  local track = tracks:front()
  -- Ardour connects a new track's ports in a thread of its own, which on a busy
  -- machine may come after the save (the track is then saved feeding nothing
  -- and renders silence). Its work done, nothing but the region reaches the track.
  local out = track:output():audio(0)
  for _ = 1, 400 do
    if out:connected_to(master_in) then break end
    ARDOUR.LuaAPI.usleep(25000)
  end
  if not out:connected_to(master_in) then fail("Ardour did not connect the track " .. name .. " to the master bus") end
  track:input():disconnect_all(nil)
  if track:n_inputs():n_audio() ~= 1 or track:n_outputs():n_audio() ~= 1 then
    fail("the track " .. name .. " is not mono: " .. track:n_inputs():n_audio() .. " in, "
      .. track:n_outputs():n_audio() .. " out")
  end

  local region = track:bounce_range(0, CFG.length, ARDOUR.InterThreadInfo(), track:main_outs(), false, name, false)
  if region:isnil() then fail("the bounce of " .. name .. " made no region") end
  local audio = region:to_audioregion()
  -- Region fades would scale the first and last samples of the signal.
  audio:set_fade_in_active(false)
  audio:set_fade_out_active(false)
  track:playlist():add_region(region, Temporal.timepos_t(0), 1, false, 0, 0, false)
  if region:length():samples() ~= CFG.length then fail(name .. ": region length " .. region:length():samples()) end
  return audio:source(0):to_filesource():path()
end

local sources = {}
for _, name in ipairs(CFG.tracks) do sources[name] = add_silent_track(name) end
add_session_range(s, CFG.length)

save(s)
for _, name in ipairs(CFG.tracks) do report("source", name, sources[name]) end
s = nil
finish()
