#!/usr/bin/env python3
"""Many instances in a real-time engine: Ardour 7 on JACK's dummy driver,
48 kHz, the transport rolling, our plug-ins and the peers at 1 to 256
instances, beside the same tracks with no plug-in.

  realtime_bench.py --build build/linux --out results.json [--repeats 3] [--periods 32,128]
                    [--counts 1,16,64,256] [--seconds 6] [--only lv2,x42_nodelay,...]

Every run is one Ardour process on a JACK server of its own at one period,
going through the counts in turn; the runs of one repetition (every subject
at every period) go in a random order, so that a busy spell of the shared
machine spreads over the subjects instead of spoiling one. Each finished run
is appended to the results at once (a line of JSON each), so an interrupted
bench keeps what it measured."""
import argparse
import json
import os
import pathlib
import random
import sys
import time

TOP = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOP / "tests" / "daw"))

from ardour_sandbox import CheckFailure, Sandbox  # noqa: E402
import realtime  # noqa: E402

SYSTEM_LV2 = "/usr/lib/lv2"
# The peers of bench/lv2_peer_bench.cpp, set alike (delay 250 ms or the
# nearest, feedback and filters neutral, all wet), here by the labels Ardour
# shows for their controls. ACE Delay's "Enable" is Ardour's own bypass
# switch for it (not a control to set), and the plug-in is enabled.
PEERS = {
    "x42_nodelay": ("http://gareus.org/oss/lv2/nodelay", {"Delay Time": 12000, "Operation Mode": 0}),
    "lsp_comp_delay_mono": ("http://lsp-plug.in/plugins/lv2/comp_delay_mono",
                            {"Enabled": 1, "Mode": 2, "Ramping": 0, "Samples": 0, "Meters": 0, "Centimeters": 0,
                             "Temperature": 20, "Time": 250, "Dry amount": 0, "Wet amount": 1, "Output gain": 1}),
    "ardour_ace_delay": ("urn:ardour:a-delay",
                         {"Invert": 0, "Sync BPM": 0, "Time": 250, "Divisor": 4, "Dry/Wet": 100, "Feedback": 0,
                          "LPF": 20000, "Output Gain": 0, "Dotted": 0}),
}
OUR_MS = 250.5


def identity():
    ident = json.loads((TOP / "plugin.json").read_text())
    table = json.loads((TOP / "parameters.json").read_text())["parameters"]
    label = next(p["name"] for p in table if p["symbol"] == "delay")
    return ident, label


def subjects(build):
    """name -> (bundle or None, format, plug-in as realtime.run takes it)."""
    ident, label = identity()
    ours = {label: OUR_MS}
    out = {"empty": (None, "lv2", None),
           "lv2": (os.path.join(build, ident["bundle"] + ".lv2"), "lv2",
                   {"id": ident["lv2Uri"], "type": "LV2", "controls": ours})}
    for core, edition in ident["editions"].items():
        out["vst3_" + core.split("_")[0]] = (
            os.path.join(build, edition["bundle"] + ".vst3"), "vst3",
            {"id": ident["name"] + edition["nameSuffix"], "type": "VST3", "controls": ours})
    for name, (uri, controls) in PEERS.items():
        out[name] = (None, "lv2", {"id": uri, "type": "LV2", "controls": controls})
    return out


def prepared_sandbox(work, name, subject, period):
    """A fresh sandbox for the subject: ours from its bundle copy (a VST3
    bundle scanned), the peers from the system's LV2 folder."""
    bundle, plugin_format, _ = subject
    sandbox = Sandbox(os.path.join(work, f"{name}-{period}"), bundle, plugin_format)
    if plugin_format == "lv2":
        sandbox.env["LV2_PATH"] = sandbox.lv2_dir + ":" + SYSTEM_LV2
    elif not sandbox.cache_files():
        sandbox.scan()
    return sandbox


def run_one(work, name, subject, period, counts, seconds):
    sandbox = prepared_sandbox(work, name, subject, period)
    points, _, server_xruns = realtime.run(sandbox, "run", period, counts, plugin=subject[2], seconds=seconds,
                                           settle=1.5)
    return points, server_xruns


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=str(TOP / "build" / "linux"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--work", default=None)
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--periods", default="32,128")
    parser.add_argument("--counts", default="1,16,64,256")
    parser.add_argument("--seconds", type=float, default=6.0)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    periods = [int(p) for p in args.periods.split(",")]
    counts = [int(c) for c in args.counts.split(",")]
    everything = subjects(args.build)
    names = [n for n in everything if not args.only or n in args.only.split(",")]
    work = args.work or os.path.join(os.path.dirname(os.path.abspath(args.out)), "realtime-work")
    order = random.Random(20270104)
    with open(args.out, "a") as out:
        for rep in range(args.repeats):
            runs = [(n, p) for n in names for p in periods]
            order.shuffle(runs)
            for name, period in runs:
                began = time.time()
                try:
                    points, server_xruns = run_one(work, name, everything[name], period, counts, args.seconds)
                except CheckFailure as failure:
                    print(f"{name} at {period}: {failure}", file=sys.stderr, flush=True)
                    out.write(json.dumps({"subject": name, "period": period, "repeat": rep,
                                          "failed": str(failure)[:500]}) + "\n")
                    out.flush()
                    continue
                for p in points:
                    out.write(json.dumps({"subject": name, "period": period, "repeat": rep, "count": p.count,
                                          "xruns": p.xruns, "loads": p.loads, "server_xruns": server_xruns,
                                          "loadavg": os.getloadavg()[0], "time": began}) + "\n")
                out.flush()
                print(f"rep {rep} {name} {period}: " + ", ".join(f"{p.count}: {p.median:.1f} % {p.xruns} xruns"
                                                                  for p in points), flush=True)


if __name__ == "__main__":
    main()
