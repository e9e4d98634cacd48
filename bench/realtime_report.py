#!/usr/bin/env python3
"""Tables and the plot of the real-time engine bench.

  realtime_report.py points.jsonl state.json plot.png [conditions.txt]

For each subject, period and count of instances: the median over the
repetitions of each run's median DSP load (JACK's figure, sampled while it
played), the spread of those run medians, and the xruns of every run; the
load each instance adds over the same tracks with no plug-in, as time per
period; and the state-save run's xruns and checked snapshots."""
import collections
import json
import os
import statistics
import sys

RATE = 48000
OURS = ("lv2", "vst3_fx", "vst3_fxpp")
EMPTY = "empty"


def load_points(path):
    runs = collections.defaultdict(list)  # (subject, period, count) -> [(median load, xruns)]
    failed = collections.Counter()
    with open(path) as f:
        for line in f:
            r = json.loads(line)
            if "failed" in r:
                failed[(r["subject"], r["period"])] += 1
                continue
            runs[(r["subject"], r["period"], r["count"])].append((statistics.median(r["loads"]), r["xruns"]))
    return runs, failed


def per_instance_us(runs, subject, period, count):
    """The load the subject's instances add over the empty tracks, per instance, in µs per period."""
    mine, empty = runs.get((subject, period, count)), runs.get((EMPTY, period, count))
    if not mine or not empty:
        return None
    over = statistics.median(m for m, _ in mine) - statistics.median(m for m, _ in empty)
    return over / 100.0 * period / RATE * 1e6 / count


def tables(runs, failed):
    subjects = sorted({s for s, _, _ in runs}, key=lambda s: (s not in OURS, s != EMPTY, s))
    periods = sorted({p for _, p, _ in runs})
    counts = sorted({c for _, _, c in runs})
    lines = []
    for period in periods:
        lines += [f"DSP load (JACK's, %) at {period} frames ({period / RATE * 1e3:.2f} ms): median of the runs' "
                  f"medians, [lowest–highest run], xruns of each run", "",
                  "| subject | " + " | ".join(f"N = {c}" for c in counts) + " |",
                  "|---|" + "---:|" * len(counts)]
        for s in subjects:
            cells = []
            for c in counts:
                got = runs.get((s, period, c))
                if not got:
                    cells.append("–")
                    continue
                meds = [m for m, _ in got]
                cells.append(f"{statistics.median(meds):.1f} [{min(meds):.1f}–{max(meds):.1f}], "
                             f"xruns {'/'.join(str(x) for _, x in got)}")
            lines.append(f"| {s} | " + " | ".join(cells) + " |")
        lines.append("")
    for period in periods:
        lines += [f"Load per instance over the empty tracks at {period} frames, µs of each "
                  f"{period / RATE * 1e6:.0f} µs period (negative: within the noise)", "",
                  "| subject | " + " | ".join(f"N = {c}" for c in counts) + " |",
                  "|---|" + "---:|" * len(counts)]
        for s in subjects:
            if s == EMPTY:
                continue
            cells = []
            for c in counts:
                v = per_instance_us(runs, s, period, c)
                cells.append("–" if v is None else f"{v:.3f}")
            lines.append(f"| {s} | " + " | ".join(cells) + " |")
        lines.append("")
    if failed:
        lines.append("Runs that failed (host trouble, left out): "
                     + ", ".join(f"{s} at {p}: {n}" for (s, p), n in sorted(failed.items())))
        lines.append("")
    return lines


def state_table(path):
    """One line per subject: its runs' xruns one by one and in all, their
    loads, and the snapshots saved and checked."""
    if not path or not os.path.isfile(path):
        return []
    lines = ["State saves while it plays (64 instances, 32 frames, a snapshot a second, 8 automated)", "",
             "| subject | xruns, each run | xruns in all | JACK's xruns, whole runs | DSP load median % | "
             "snapshots saved | checked |",
             "|---|---:|---:|---:|---:|---:|---|"]
    runs = {}
    for r in json.load(open(path)):
        runs.setdefault(r["subject"], []).append(r)
    for subject, entries in runs.items():
        good = [r for r in entries if "failed" not in r]
        failed = [r["failed"].splitlines()[0] for r in entries if "failed" in r]
        checked = sum(r.get("checked", 0) for r in good)
        verdict = "no plug-in" if subject == EMPTY else f"{checked} right"
        if failed:
            verdict += "; failed: " + "; ".join(failed)
        if not good:
            lines.append(f"| {subject} | – | – | – | – | – | {verdict} |")
            continue
        loads = [statistics.median(r["loads"]) for r in good]
        lines.append(f"| {subject} | {'/'.join(str(r['xruns']) for r in good)} | {sum(r['xruns'] for r in good)} | "
                     f"{sum(r['server_xruns'] for r in good)} | "
                     f"{statistics.median(loads):.1f} [{min(loads):.1f}–{max(loads):.1f}] | "
                     f"{sum(r['saves'] for r in good)} | {verdict} |")
    return lines + [""]


def plot(runs, path, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    periods = sorted({p for _, p, _ in runs})
    counts = sorted({c for _, _, c in runs})
    subjects = sorted({s for s, _, _ in runs if s != EMPTY}, key=lambda s: (s not in OURS, s))
    fig, axes = plt.subplots(1, len(periods), figsize=(6 * len(periods), 4.5), squeeze=False)
    for ax, period in zip(axes[0], periods):
        for s in subjects:
            xs, ys = [], []
            for c in counts:
                v = per_instance_us(runs, s, period, c)
                if v is not None:
                    xs.append(c)
                    ys.append(v)
            ax.plot(xs, ys, marker="o", linestyle="-" if s in OURS else "--", label=s)
        ax.set_xscale("log", base=2)
        # One instance is within the noise of the host; many show the cost per instance.
        ax.set_yscale("symlog", linthresh=0.5)
        ax.set_xticks(counts, [str(c) for c in counts])
        ax.axhline(0, color="grey", linewidth=0.5)
        ax.set_xlabel("instances")
        ax.set_ylabel("µs per instance per period over the empty tracks")
        ax.set_title(f"{period} frames at {RATE} Hz")
        ax.grid(True, alpha=0.3)
        ax.legend(fontsize=8)
    fig.suptitle(title, fontsize=9)
    fig.tight_layout()
    fig.savefig(path, dpi=110)


def main():
    points, state, png = sys.argv[1:4]
    conditions = open(sys.argv[4]).read().strip() if len(sys.argv) > 4 and os.path.isfile(sys.argv[4]) else ""
    runs, failed = load_points(points)
    print("\n".join(tables(runs, failed) + state_table(state)))
    if conditions:
        print(conditions)
    plot(runs, png, "Ardour 7 on JACK's dummy driver, JACK's DSP load; "
         + (conditions.splitlines()[1] if conditions.count("\n") else ""))


if __name__ == "__main__":
    main()
