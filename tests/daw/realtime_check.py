"""The real-time check: 16 instances on 16 mono tracks in Ardour 7 on JACK's
dummy driver at 32 frames and 48 kHz, the transport rolling for 10 s: no
xrun in that time, and every output sample of every instance right while it
plays, judged in the host by the pulse probes (realtime.py).

On a machine that other work keeps busy the engine xruns now and then by
itself, with no plug-in at all. So a run with xruns is followed at once by
the same run with the same tracks and probes and no plug-in (the control),
and the pair is made again, RUNS_PER_STEP pairs at most, each printed and
logged (host-xrun when the control xruns too). A run with the plug-in and no
xrun passes. When every run with the plug-in xruns and every control is
clean, the check fails; when some control xruns as well, the machine could
not hold real time by itself and the xruns are not judged (ctest shows the
check skipped, with the counts). A wrong sample fails the check at any
time."""
from ardour_sandbox import RUNS_PER_STEP, CheckFailure, CheckNotJudged
import checks
import realtime

INSTANCES = 16
PERIOD = 32
SECONDS = 10.0
# A delay with a fraction, so each pulse comes out as two interpolated samples.
MS = 12.3


def check_realtime(sandbox, name, uid):
    if sandbox.format == "vst3" and not sandbox.cache_files():
        sandbox.scan()
        if not sandbox.cache_files():
            raise CheckFailure("the scanner wrote no cache file")
    label = next(p["name"] for p in checks.TABLE if p["symbol"] == "delay")
    plugin = {"id": checks.plugin_id(sandbox, name, uid), "type": sandbox.format.upper(), "controls": {label: MS}}
    probes = realtime.probe_settings(MS)
    pairs, control_xruns = [], []
    for attempt in range(1, RUNS_PER_STEP + 1):
        point, report = measure(sandbox, f"realtime-{attempt}", plugin, probes)
        check_outputs(report, probes)
        if not point.xruns:
            return
        control, control_report = measure(sandbox, f"control-{attempt}", None, realtime.probe_settings(0.0))
        check_outputs(control_report, realtime.probe_settings(0.0))
        what = (f"{point.xruns} xruns in {SECONDS:g} s with the plug-in (DSP load median {point.median:.1f} %), "
                f"{control.xruns} right after with none (median {control.median:.1f} %)")
        pairs.append(what)
        control_xruns.append(control.xruns)
        sandbox.log_outcome("host-xrun" if control.xruns else "xrun", "realtime", what)
        if attempt < RUNS_PER_STEP:
            print(f"xruns: {what}, run {attempt + 1} of {RUNS_PER_STEP}", flush=True)
    if not any(control_xruns):
        raise CheckFailure(f"the engine xruns with the plug-in and not without it, {RUNS_PER_STEP} times: "
                           + "; ".join(pairs))
    # Every sample was right in every run; whether the plug-in xruns cannot be told here.
    raise CheckNotJudged("the machine kept the engine from real time with no plug-in as well: "
                         + "; ".join(pairs) + "; every output sample was right")


def measure(sandbox, what, plugin, probes):
    points, report, _ = realtime.run(sandbox, what, PERIOD, [INSTANCES], plugin=plugin, seconds=SECONDS,
                                     probes=probes)
    point = points[0]
    print(f"{what}: {INSTANCES} {'instances' if plugin else 'empty tracks'} at {PERIOD} frames for {SECONDS:g} s: "
          f"JACK's DSP load median {point.median:.1f} %, highest {max(point.loads):.1f} %, {point.xruns} xruns",
          flush=True)
    return point, report


def check_outputs(report, probes):
    """Every pulse check saw only right samples, and enough pulses."""
    results = realtime.probe_results(report)
    if len(results) != INSTANCES:
        raise CheckFailure(f"{len(results)} pulse checks reported, expected {INSTANCES}")
    # Every pulse from the second pulse period on, through the settling time and the measured time.
    least = int(SECONDS * realtime.RATE / realtime.PULSE_PERIOD)
    for track, right, wrong, at, value in results:
        if wrong:
            raise CheckFailure(f"track {track}: {wrong} output samples differ from the delay line's "
                               f"({probes['First']!r} at {probes['Offset']} samples after each pulse, "
                               f"{probes['Second']!r} after that, 0 elsewhere); the first at transport sample "
                               f"{at}: {value!r}")
        if right < least:
            raise CheckFailure(f"track {track}: {right} pulses came out right, expected at least {least}")
