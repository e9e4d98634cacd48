-- Opens the prepared session, optionally puts the plug-in on the track
-- (CFG.plugin_name, a name or an LV2 URI, of type CFG.plugin_type), then
-- runs CFG.steps in order: each may set "Delay" (in ms, as Ardour shows it),
-- lets the engine run so the value reaches the component, reports the value
-- Ardour holds and may save the session as a snapshot (for ardour7-export to
-- render). Saves the session itself at the end when CFG.save is set.
local s = open_session()
local track = find_track(s, CFG.track_name)
check_session_range(s, CFG.length)

if CFG.plugin_name then
  local new = ARDOUR.LuaAPI.new_plugin(s, CFG.plugin_name, ARDOUR.PluginType[CFG.plugin_type], "")
  if new:isnil() then fail("Ardour cannot create the " .. CFG.plugin_type .. " plug-in \"" .. CFG.plugin_name .. "\"") end
  if track:add_processor_by_index(new, 0, nil, true) ~= 0 then fail("cannot add the plug-in to the track") end
  new = nil
end

local proc, insert, plugin = find_plugin(track)
report("plugin", plugin:name(), insert:natural_input_streams():n_audio(), insert:natural_output_streams():n_audio())
-- Steps read or set "Delay"; a look at the parameters alone (no steps) needs none.
local j, control, controls = delay_parameter(plugin, #CFG.steps == 0)
local ref, desc
if j then
  _, ref = plugin:get_parameter_descriptor(j, ARDOUR.ParameterDescriptor())
  desc = ref[2]
  report("parameter", controls, j, exact(desc.lower), exact(desc.upper), exact(desc.normal))
end
-- Every control, in Ardour's order: an input's name, range and default as
-- shown, and the kind Ardour takes it for (switch, whole number, list, log
-- scale, steps); an output's name.
for k = 0, plugin:parameter_count() - 1 do
  if plugin:parameter_is_control(k) and plugin:parameter_is_input(k) then
    local _, r = plugin:get_parameter_descriptor(k, ARDOUR.ParameterDescriptor())
    local d = r[2]
    report("control", plugin:parameter_label(k), exact(d.lower), exact(d.upper), exact(d.normal),
           d.toggled, d.integer_step, d.enumeration, d.logarithmic, d.rangesteps)
  elseif plugin:parameter_is_control(k) then
    report("output", plugin:parameter_label(k))
  end
end
run_cycles(8)

for _, step in ipairs(CFG.steps) do
  if step.set then
    if not ARDOUR.LuaAPI.set_processor_param(proc, control, step.set) then fail("cannot set \"Delay\" to " .. step.set) end
    run_cycles(8)
  end
  report("value", step.label, exact(ARDOUR.LuaAPI.get_processor_param(proc, control, true)))
  if step.snapshot then
    save(s, step.snapshot)
    report("snapshot", step.label, step.snapshot)
  end
end

if CFG.save then
  save(s)
  report("saved")
end
ref, desc, plugin, insert, proc, track, s = nil, nil, nil, nil, nil, nil, nil
finish()
