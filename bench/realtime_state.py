#!/usr/bin/env python3
"""State saves while it plays: 64 instances, one per mono track, at 32
frames in Ardour 7 on JACK's dummy driver, the session saved as a snapshot once a second while the
delay of 8 of them is automated (a ramp between two values that turns every
quarter of a second). For each subject: the xruns, and every saved state
checked: the instances left alone saved with exactly their value, the
automated ones with a value of the automation's ramp (in its range, and not
the value set before it played).

  realtime_state.py --build build/linux --out state.json [--seconds 20] [--repeats 1] [--only lv2,...]

With repeats, every repetition runs the subjects in an order of its own
(the empty tracks among them), so that a slow spell of the machine falls on
no one subject.
"""
import argparse
import base64
import glob
import json
import os
import pathlib
import random
import struct
import sys
import xml.etree.ElementTree as ET

TOP = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOP / "tests" / "daw"))
sys.path.insert(0, str(TOP / "bench"))

from ardour_sandbox import CheckFailure  # noqa: E402
import checks  # noqa: E402
import realtime  # noqa: E402
import realtime_bench  # noqa: E402
from reference_delay import f32  # noqa: E402

INSTANCES = 64
PERIOD = 32
AUTOMATED = list(range(1, 65, 8))
# The delay control of each subject (label as Ardour shows it, LV2 port
# symbol) and the automation's two values in its unit.
DELAY_CONTROL = {
    "lv2": ("delay", 20.0, 480.0), "vst3_fx": (None, 20.0, 480.0), "vst3_fxpp": (None, 20.0, 480.0),
    "x42_nodelay": ("delay", 960.0, 23040.0), "lsp_comp_delay_mono": ("time", 20.0, 480.0),
    "ardour_ace_delay": ("time", 20.0, 480.0),
}
LABELS = {"x42_nodelay": "Delay Time", "lsp_comp_delay_mono": "Time", "ardour_ace_delay": "Time"}


def saved_values(path, kind, symbol):
    """The delay each plug-in of the kind saved in the snapshot, in track order."""
    values = []
    for route in ET.parse(path).getroot().iter("Route"):
        for processor in route.iter("Processor"):
            if processor.get("type") != kind:
                continue
            if kind == "vst3":
                chunk = processor.find("vst3/chunk")
                if chunk is None or not (chunk.text or "").strip():
                    raise CheckFailure(f"{path}: a VST3 plug-in of {route.get('name')} saved no state")
                _, chunks = checks.vst3_chunks(base64.b64decode(chunk.text))
                record = chunks.get("Comp")
                if record is None or len(record) != len(checks.state_record(0.0)):
                    raise CheckFailure(f"{path}: {route.get('name')}: component state {record!r}")
                values.append(struct.unpack_from("<f", record, len(record) - 4)[0])
            else:
                ports = [p for p in processor.iter("Port") if p.get("symbol") == symbol]
                if len(ports) != 1:
                    raise CheckFailure(f"{path}: {route.get('name')}: {len(ports)} saved ports {symbol!r}")
                values.append(f32(float(ports[0].get("value"))))
    return values


def check_snapshots(folder, name, set_value, low, high):
    """Every snapshot: INSTANCES states, the automated ones within [low, high],
    the others exactly set_value. Returns how many were checked."""
    symbol = DELAY_CONTROL[name][0]
    kind = "vst3" if name.startswith("vst3") else "lv2"
    snapshots = sorted(glob.glob(os.path.join(folder, "save-*.ardour")))
    for path in snapshots:
        values = saved_values(path, kind, symbol)
        if len(values) != INSTANCES:
            raise CheckFailure(f"{path}: {len(values)} saved states, expected {INSTANCES}")
        for track, value in enumerate(values, 1):
            if track in AUTOMATED:
                # The ramp moves every cycle: a value still at the one set means the automation did not play.
                if not low <= value <= high or value == f32(set_value):
                    raise CheckFailure(f"{path}: automated track {track} saved {value!r}, expected a value of "
                                       f"the ramp between {low} and {high}")
            elif value != f32(set_value):
                raise CheckFailure(f"{path}: track {track} saved {value!r}, set {set_value!r}")
    return len(snapshots)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=str(TOP / "build" / "linux"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--only", default="")
    parser.add_argument("--repeats", type=int, default=1)
    args = parser.parse_args()
    everything = realtime_bench.subjects(args.build)
    work = os.path.join(os.path.dirname(os.path.abspath(args.out)), "realtime-state-work")
    results = []
    names = [n for n in ["empty"] + list(DELAY_CONTROL) if not args.only or n in args.only.split(",")]
    # One repetition keeps the empty tracks first: the host's own xruns while
    # it saves the same session with no plug-in, before any plug-in ran.
    order = [(0, n) for n in names]
    for repeat in range(1, args.repeats):
        order += [(repeat, n) for n in random.sample(names, len(names))]
    for repeat, name in order:
        subject = everything[name]
        plugin = subject[2]
        automate, automated = None, []
        if plugin:
            symbol, low, high = DELAY_CONTROL[name]
            label = LABELS.get(name) or next(iter(plugin["controls"]))
            set_value = plugin["controls"][label]
            automate = {"label": label, "low": low, "high": high, "every": 0.25, "length": args.seconds + 60}
            automated = AUTOMATED
        entry = {"subject": name, "repeat": repeat}
        try:
            sandbox = realtime_bench.prepared_sandbox(work, name, subject, PERIOD)
            points, report, server_xruns = realtime.run(
                sandbox, "state", PERIOD, [INSTANCES], plugin=plugin, seconds=args.seconds, settle=1.5,
                save_every=1.0, automated=automated, automate=automate, max_tracks=INSTANCES)
            saves = [r for r in report if r and r[0] == "saved"]
            entry.update(xruns=points[0].xruns, loads=points[0].loads, server_xruns=server_xruns,
                         saves=len(saves))
            if plugin:
                entry["checked"] = check_snapshots(sandbox.path(f"{realtime.SESSION}-{PERIOD}"), name,
                                                   set_value, low, high)
        except CheckFailure as failure:
            entry["failed"] = str(failure)[:800]
        results.append(entry)
        print(json.dumps({k: v for k, v in entry.items() if k != "loads"}), flush=True)
        with open(args.out, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
