-- Adds a mono track holding one silent region of CFG.length samples at 0,
-- marks that range for the session range and saves. The driver then writes
-- the test input over the region's file: the scripting interface has no
-- import, but a bounce of the empty track makes a region of the right length.
local s = open_session()
local tracks = s:new_audio_track(1, 1, nil, 1, CFG.track_name,
  ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false, false)
if tracks:size() ~= 1 then fail("cannot add the track") end
local track = tracks:front()
-- Ardour connects a new track's ports in a thread of its own, which on a busy
-- machine may come after the save (the track is then saved feeding nothing
-- and renders silence). Its work done, nothing but the region reaches the track.
local out, master_in = track:output():audio(0), s:master_out():input():audio(0):name()
for _ = 1, 400 do
  if out:connected_to(master_in) then break end
  ARDOUR.LuaAPI.usleep(25000)
end
if not out:connected_to(master_in) then fail("Ardour did not connect the track to the master bus") end
track:input():disconnect_all(nil)
if track:n_inputs():n_audio() ~= 1 or track:n_outputs():n_audio() ~= 1 then
  fail("the track is not mono: " .. track:n_inputs():n_audio() .. " in, " .. track:n_outputs():n_audio() .. " out")
end

local region = track:bounce_range(0, CFG.length, ARDOUR.InterThreadInfo(), track:main_outs(), false, "input", false)
if region:isnil() then fail("the bounce made no region") end
local audio = region:to_audioregion()
-- Region fades would scale the first and last samples of the input.
audio:set_fade_in_active(false)
audio:set_fade_out_active(false)
track:playlist():add_region(region, Temporal.timepos_t(0), 1, false, 0, 0, false)
if region:length():samples() ~= CFG.length then fail("region length " .. region:length():samples()) end
add_session_range(s, CFG.length)

save(s)
report("source", audio:source(0):to_filesource():path())
tracks, track, out, region, audio, s = nil, nil, nil, nil, nil, nil
finish()
