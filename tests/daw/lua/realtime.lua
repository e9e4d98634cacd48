-- Runs the saved session on JACK in real time with CFG.counts[i] instances
-- of the plug-in CFG.plugin in turn (none for the empty slot: the same
-- tracks with nothing on them), and reports for each count JACK's DSP load,
-- sampled every CFG.sample_ms over CFG.seconds, and the xruns in that time.
-- With CFG.probes, a pulse source before the instances and a pulse check
-- after them (the Lua DSP scripts vt_pulse_*.lua) judge every output sample
-- while it plays; with CFG.save_every the session is saved that often while
-- the first instance on the tracks CFG.automated has its control
-- CFG.automate.label automated.
AudioEngine:set_backend("JACK", "", "")
local s = load_session(CFG.session_dir, CFG.session_name)
if not s then fail("cannot load the session in " .. CFG.session_dir) end
if s:nominal_sample_rate() ~= CFG.rate then fail("session rate " .. s:nominal_sample_rate()) end
report("backend", AudioEngine:current_backend_name())

local tracks = {}
-- No automatic connections: Ardour makes them from a thread of its own while
-- the script adds tracks, and JACK's client library does not take requests
-- from two threads at once. The tracks process what they get anyway.
ARDOUR.config():set_input_auto_connect(0)
ARDOUR.config():set_output_auto_connect(0)

local function insert(track, proc, where)
  if proc:isnil() then fail("Ardour cannot create a processor for " .. tostring(where)) end
  if track:add_processor_by_index(proc, -1, nil, true) ~= 0 then fail("cannot add " .. where .. " to a track") end
end

-- The place among the input controls of proc of the one labelled label, and
-- its parameter index.
local function control_place(proc, label)
  local plugin = proc:to_insert():plugin(0)
  local place = 0
  for j = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(j) and plugin:parameter_is_input(j) then
      if plugin:parameter_label(j) == label then return place, j end
      place = place + 1
    end
  end
  fail(plugin:name() .. " has no input control " .. label)
end

-- Automation of the control CFG.automate.label of the first instance on the
-- tracks CFG.automated: from low to high and back every CFG.automate.every
-- seconds (a ramp between points, so the value moves every cycle), played.
local function automate()
  local a = CFG.automate
  local step = math.floor(a.every * CFG.rate)
  local points = math.floor(a.length * CFG.rate / step)
  for _, i in ipairs(CFG.automated) do
    local entry = tracks[i]
    if not entry.automated then
      local proc = entry.track:nth_plugin(CFG.probes and 1 or 0)
      local place, j = control_place(proc, a.label)
      local al, cl, _ = ARDOUR.LuaAPI.plugin_automation(proc, place)
      if al:isnil() then fail("no automation for " .. a.label .. " on track " .. i) end
      for k = 0, points do
        cl:add(Temporal.timepos_t(k * step), (k % 2 == 0) and a.low or a.high, false, false)
      end
      local control = proc:to_insert():to_automatable():automation_control(
        Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, j), false)
      if control:isnil() then fail("no automation control for " .. a.label .. " on track " .. i) end
      control:set_automation_state(ARDOUR.AutoState.Play)
      entry.automated = true
    end
  end
end

-- Sets the input controls of proc named in controls (label -> value).
local function set_controls(proc, controls)
  local plugin = proc:to_insert():plugin(0)
  local place, found = 0, 0
  for j = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(j) and plugin:parameter_is_input(j) then
      local value = controls[plugin:parameter_label(j)]
      if value ~= nil then
        if not ARDOUR.LuaAPI.set_processor_param(proc, place, value) then
          fail("cannot set " .. plugin:parameter_label(j))
        end
        found = found + 1
      end
      place = place + 1
    end
  end
  local wanted = 0
  for _ in pairs(controls) do wanted = wanted + 1 end
  if found ~= wanted then fail(plugin:name() .. ": " .. found .. " of " .. wanted .. " controls found by label") end
end

-- Count instances: on one track each up to CFG.max_tracks tracks, then in
-- chains of count / CFG.max_tracks on each of those. Tracks and instances are
-- added to what the previous count left; the pulse probes go around the
-- first count's instances (the probes take one count only).
local function add_instances(count)
  local want_tracks = math.min(count, CFG.max_tracks)
  if #tracks < want_tracks then
    local list = s:new_audio_track(1, 1, nil, want_tracks - #tracks, "T", ARDOUR.PresentationInfo.max_order,
      ARDOUR.TrackMode.Normal, true, false)
    if list:size() ~= want_tracks - #tracks then fail("cannot add " .. (want_tracks - #tracks) .. " tracks") end
    for track in list:iter() do
      local t = track:to_track()
      t:input():disconnect_all(nil)
      if CFG.probes then insert(t, ARDOUR.LuaAPI.new_luaproc(s, "VT Pulse Source"), "the pulse source") end
      tracks[#tracks + 1] = { track = t, instances = 0 }
    end
    list = nil
  end
  local per_track = count // want_tracks
  for _, entry in ipairs(tracks) do
    while CFG.plugin and entry.instances < per_track do
      local p = ARDOUR.LuaAPI.new_plugin(s, CFG.plugin.id, ARDOUR.PluginType[CFG.plugin.type], "")
      insert(entry.track, p, CFG.plugin.id)
      set_controls(p, CFG.plugin.controls)
      entry.instances = entry.instances + 1
    end
    if CFG.probes and not entry.check then
      entry.check = ARDOUR.LuaAPI.new_luaproc(s, "VT Pulse Check")
      insert(entry.track, entry.check, "the pulse check")
      set_controls(entry.check, CFG.probes)
    end
  end
end

local function roll()
  s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 200 do
    if s:transport_rolling() then return end
    ARDOUR.LuaAPI.usleep(10000)
  end
  fail("the transport does not roll")
end

-- The pulse checks' counters: good pulses and wrong samples, and the first wrong one.
local function report_probes()
  for i, entry in ipairs(tracks) do
    local shm = entry.check:to_insert():plugin(0):to_luaproc():shmem()
    report("probe", i, shm:atomic_get_int(0), shm:atomic_get_int(1), shm:atomic_get_int(2),
      exact(shm:to_float(3):array()[1]))
  end
end

s:set_dirty()
-- An empty session has no end, and the transport must not stop at one.
ARDOUR.config():set_stop_at_session_end(false)
for _, count in ipairs(CFG.counts) do
  add_instances(count)
  if #CFG.automated > 0 then automate() end
  if not s:transport_rolling() then roll() end
  ARDOUR.LuaAPI.usleep(math.floor(CFG.settle * 1000000))
  s:reset_xrun_count()
  local loads = {}
  local steps = math.floor(CFG.seconds * 1000 / CFG.sample_ms)
  local per_save = CFG.save_every and math.floor(CFG.save_every * 1000 / CFG.sample_ms)
  local saves = 0
  for k = 1, steps do
    ARDOUR.LuaAPI.usleep(CFG.sample_ms * 1000)
    loads[#loads + 1] = string.format("%.3f", AudioEngine:get_dsp_load())
    if per_save and k % per_save == 0 then
      -- Every instance's state, as a snapshot of its own, while it plays.
      saves = saves + 1
      save(s, "save-" .. saves)
      report("saved", "save-" .. saves, s:transport_sample())
    end
  end
  report("point", count, s:get_xrun_count(), table.concat(loads, ","))
end
if not s:transport_rolling() then fail("the transport stopped while it played") end
if CFG.probes then report_probes() end
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
tracks = nil
finish()
