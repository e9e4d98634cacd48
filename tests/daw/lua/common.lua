-- Helpers for the session scripts. CFG is set by the driver in front of this file.

-- Report lines go to stderr, unbuffered, so a crash cannot swallow them.
function report(...)
  local fields = { "VT" }
  for i = 1, select("#", ...) do fields[#fields + 1] = tostring((select(i, ...))) end
  io.stderr:write(table.concat(fields, "\t") .. "\n")
  io.stderr:flush()
end

function fail(message)
  report("fail", message)
  error(message, 0)
end

-- Floats as "%.17g", so the driver gets the value exactly.
function exact(x) return string.format("%.17g", x) end

function open_session()
  AudioEngine:set_backend("None (Dummy)", "", "")
  local s = load_session(CFG.session_dir, CFG.session_name)
  if not s then fail("cannot load the session in " .. CFG.session_dir) end
  if s:nominal_sample_rate() ~= CFG.rate then
    fail("session rate " .. s:nominal_sample_rate() .. ", expected " .. CFG.rate)
  end
  return s
end

function find_track(s, name)
  for r in s:get_tracks():iter() do
    if r:name() == name then return r:to_track() end
  end
  fail("the session has no track \"" .. name .. "\"")
end

-- The track's first plug-in insert and its plug-in.
function find_plugin(track)
  local proc = track:nth_plugin(0)
  if proc:isnil() then fail("the track has no plug-in") end
  local insert = proc:to_insert()
  if insert:isnil() or insert:plugin(0):isnil() then fail("the track's first plug-in has no instance") end
  return proc, insert, insert:plugin(0)
end

-- The input control labelled "Delay": its parameter index (for its
-- descriptor; with LV2 the port index) and its place among the input
-- controls (for setting and reading it), and the number of input controls.
-- A plug-in without one fails, unless `optional` (a scan of a table with no
-- such row): then the first two are nil.
function delay_parameter(plugin, optional)
  local found, place, controls = nil, nil, 0
  for j = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(j) and plugin:parameter_is_input(j) then
      if plugin:parameter_label(j) == "Delay" then found, place = j, controls end
      controls = controls + 1
    end
  end
  if not found and not optional then fail("the plug-in shows no input parameter \"Delay\"") end
  return found, place, controls
end

-- Lets the engine run some process cycles (the Dummy backend runs in real time).
function run_cycles(n)
  if not ARDOUR.LuaAPI.wait_for_process_callback(n, 10000) then
    fail("the engine ran no process cycles")
  end
  ARDOUR.LuaAPI.usleep(50000)
end

-- The session range is what ardour7-export renders. Ardour 7.3's scripting
-- cannot set it (Session:set_session_extents is not bound), so the script
-- adds a range marker named "session" over [0, length) and the driver makes
-- it the session range in the saved file.
function add_session_range(s, length)
  local range = s:locations():add_range(Temporal.timepos_t(0), Temporal.timepos_t(length))
  if range:start():samples() ~= 0 or range:_end():samples() ~= length then
    fail("cannot add the range [0, " .. length .. ")")
  end
  range:set_name("session")
end

-- Fails unless the session range is [0, length).
function check_session_range(s, length)
  local range = s:locations():session_range_location()
  if not range or range:start():samples() ~= 0 or range:_end():samples() ~= length then
    fail("the session range is not [0, " .. length .. ")")
  end
end

function save(s, snapshot)
  if s:save_state(snapshot or "", false, false, false, false, false) ~= 0 then
    fail("cannot save the session" .. (snapshot and (" as " .. snapshot) or ""))
  end
end

-- Ends the script. Ardour 7.3 frees the session's routes in close_session
-- and again, through the Lua objects that still refer to them, when the
-- interpreter is torn down afterwards (reads of freed memory, now and then a
-- crash); a script drops every reference it holds and collects them first.
function finish()
  report("done")
  collectgarbage()
  collectgarbage()
  close_session()
end
