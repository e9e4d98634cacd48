"""Many instances in Ardour 7 on a real-time engine: JACK's dummy driver at a
given period, one mono track per instance (or a chain of them), the
transport rolling. The session script (lua/realtime.lua) reports JACK's DSP
load, sampled while it plays, and the xruns in that time, for each count of
tracks in turn; with pulse probes, the pulse check after the instances of
each track judges every output sample against the delay line's."""
import os
import shutil
import statistics

from ardour_sandbox import HERE, RUNS_PER_STEP, CheckFailure
from jack_server import JackServer
import reference_delay

SESSION = "rt"
RATE = 48000
PULSE_PERIOD = 4800
PROBE_SCRIPTS = ("vt_pulse_source.lua", "vt_pulse_check.lua")
# What Ardour prints when the JACK server has dropped it.
JACK_HALTED = "JACK HALTED"


class Point:
    """One count of instances: the DSP load samples (percent) and the xruns."""

    def __init__(self, count, xruns, loads):
        self.count, self.xruns, self.loads = count, xruns, loads

    @property
    def median(self):
        return statistics.median(self.loads)


def probe_settings(ms, rate=RATE):
    """The pulse check's controls for a delay of ms: where the pulse lands and
    its two values there, from the independent delay line."""
    pulse = [0.0] * (PULSE_PERIOD // 2)
    pulse[0] = 1.0
    y = reference_delay.delay_line(pulse, rate, ms)
    hits = [n for n, v in enumerate(y) if v != 0.0]
    if not hits or len(hits) > 2 or (len(hits) == 2 and hits[1] != hits[0] + 1):
        raise CheckFailure(f"a pulse delayed by {ms} ms is not one or two adjacent samples: {hits}")
    return {"Period": PULSE_PERIOD, "Offset": hits[0], "First": y[hits[0]], "Second": y[hits[0] + 1]}


def install_probes(sandbox):
    folder = sandbox.path("config", "ardour7", "scripts")
    os.makedirs(folder, exist_ok=True)
    for name in PROBE_SCRIPTS:
        shutil.copy(os.path.join(HERE, "lua", name), folder)


def run(sandbox, what, period, counts, plugin=None, max_tracks=16, seconds=10.0, settle=2.0, sample_ms=100,
        probes=None, save_every=None, automated=(), automate=None):
    """Runs the counts in one Ardour process on a JACK server of its own: one
    instance per track up to max_tracks tracks, chains on those beyond.
    plugin: {"id", "type", "controls": {label: value}} or None (empty tracks).
    save_every (seconds): a snapshot save-<k> of the session that often while
    it plays; automated (track numbers from 1) and automate ({"label", "low",
    "high", "every", "length"}): the first instance of those tracks has that
    control automated between low and high.
    Returns (points, the script's report, the JACK server's own xrun count)."""
    folder = sandbox.path(f"{SESSION}-{period}")
    if probes:
        install_probes(sandbox)
    config = {"session_dir": folder, "session_name": SESSION, "rate": RATE, "counts": list(counts),
              "plugin": plugin, "max_tracks": max_tracks, "seconds": seconds, "settle": settle,
              "sample_ms": sample_ms, "probes": probes, "save_every": save_every, "automated": list(automated),
              "automate": automate}
    for attempt in range(1, RUNS_PER_STEP + 1):
        name = what if attempt == 1 else f"{what}.run{attempt}"
        sandbox.new_session(folder, SESSION, rate=RATE, master_channels=1)
        with JackServer(sandbox.path("logs", f"jackd-{name}.log"), RATE, period) as jack:
            plain = sandbox.env
            sandbox.env = jack.env(plain)
            try:
                # Ardour's start, the tracks, the counts: generous, a hang is still caught.
                timeout = 90 + len(counts) * (seconds + settle) * 2 + max(counts) * 0.5
                report = sandbox.lua(name, "realtime.lua", config, timeout=timeout, session_dir=folder)
            except CheckFailure as failure:
                # Ardour 7.3 now and then sends JACK two requests at once from two
                # of its threads; the server reads garbage ("CheckSize error" in
                # its log) and drops the client. The host's fault, run again.
                if JACK_HALTED not in str(failure) or attempt == RUNS_PER_STEP:
                    raise
                sandbox.log_outcome("host-jack", "ardour7-lua", name)
                print(f"the JACK server dropped Ardour, run {attempt + 1} of {RUNS_PER_STEP} ({name})", flush=True)
                continue
            finally:
                sandbox.env = plain
            server_xruns = jack.xruns_logged()
        break
    backend = [r for r in report if r and r[0] == "backend"]
    if not backend or backend[0][1] != "JACK":
        raise CheckFailure(f"{what}: Ardour did not run on JACK: {backend}")
    points = [Point(int(r[1]), int(r[2]), [float(v) for v in r[3].split(",") if v])
              for r in report if r and r[0] == "point"]
    if [p.count for p in points] != list(counts):
        raise CheckFailure(f"{what}: the script measured {[p.count for p in points]}, expected {list(counts)}")
    return points, report, server_xruns


def probe_results(report):
    """(track, pulses right, wrong samples, transport sample of the first wrong one, its value) per track."""
    return [(int(r[1]), int(r[2]), int(r[3]), int(r[4]), float(r[5])) for r in report if r and r[0] == "probe"]
