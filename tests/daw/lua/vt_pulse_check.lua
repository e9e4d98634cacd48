ardour { ["type"] = "dsp", name = "VT Pulse Check", category = "Utility", license = "MIT",
  author = "Valtrec tests", description = [[Judges every sample after a delay of the pulses of VT Pulse Source.]] }
-- Where the source's pulse at p shows up at p + Offset with the value First
-- and at p + Offset + 1 with Second, every other sample 0. Counts in shared
-- memory: [0] pulses seen right, [1] wrong samples, [2] the transport sample
-- of the first wrong one (mod 2^31), float [3] its value. Samples before the
-- second period are not judged: the line starts from whatever came before
-- the transport rolled.

function dsp_ioconfig () return { { audio_in = 1, audio_out = 1 } } end

function dsp_params ()
  return {
    { ["type"] = "input", name = "Period", min = 2, max = 480000, default = 4800, integer = true },
    { ["type"] = "input", name = "Offset", min = 0, max = 480000, default = 0, integer = true },
    { ["type"] = "input", name = "First", min = -2, max = 2, default = 1 },
    { ["type"] = "input", name = "Second", min = -2, max = 2, default = 0 },
  }
end

function dsp_configure (ins, outs)
  self:shmem ():allocate (4)
  self:shmem ():clear ()
end

function dsp_run (ins, outs, n_samples)
  local shm = self:shmem ()
  local input = ins[1]:array ()
  if ins[1] ~= outs[1] then ARDOUR.DSP.copy_vector (outs[1], ins[1], n_samples) end
  if not Session:transport_rolling () then return end
  local c = CtrlPorts:array ()
  local period, offset, first, second = math.floor (c[1]), math.floor (c[2]), c[3], c[4]
  local t = Session:transport_sample ()
  if t < 2 * period then return end
  -- A silent block with no pulse due in it is right as it is: one call
  -- instead of a loop over its samples.
  local due = (offset - t) % period
  if due > n_samples and (due + 1) % period > n_samples
     and ARDOUR.DSP.compute_peak (ins[1], n_samples, 0) == 0 then return end
  local good, bad = 0, 0
  for k = 0, n_samples - 1 do
    local phase = (t + k - offset) % period
    local want = 0
    if phase == 0 then want = first elseif phase == 1 then want = second end
    local v = input[k + 1]
    if v ~= want then
      if bad == 0 and shm:atomic_get_int (1) == 0 then
        shm:atomic_set_int (2, (t + k) % 2147483648)
        shm:to_float (3):array ()[1] = v
      end
      bad = bad + 1
    elseif phase == 0 and want ~= 0 then
      good = good + 1
    end
  end
  if good > 0 then shm:atomic_set_int (0, shm:atomic_get_int (0) + good) end
  if bad > 0 then shm:atomic_set_int (1, shm:atomic_get_int (1) + bad) end
end
