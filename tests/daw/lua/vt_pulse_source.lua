ardour { ["type"] = "dsp", name = "VT Pulse Source", category = "Utility", license = "MIT",
  author = "Valtrec tests", description = [[A unit impulse at every multiple of the period on the transport's timeline, silence elsewhere.]] }
-- The time base is the transport sample of the cycle, the same for every
-- processor of every track in one cycle, so a check after the plug-in can
-- tell where each output sample lies relative to the pulse that made it.

function dsp_ioconfig () return { { audio_in = 1, audio_out = 1 } } end

function dsp_params ()
  return { { ["type"] = "input", name = "Period", min = 2, max = 480000, default = 4800, integer = true } }
end

function dsp_run (ins, outs, n_samples)
  local out = outs[1]
  ARDOUR.DSP.memset (out, 0, n_samples)
  if not Session:transport_rolling () then return end
  local period = math.floor (CtrlPorts:array ()[1])
  local t = Session:transport_sample ()
  local first = (period - t % period) % period
  local a = out:array ()
  for k = first, n_samples - 1, period do
    if t + k >= period then a[k + 1] = 1 end
  end
end
