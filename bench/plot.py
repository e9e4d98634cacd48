#!/usr/bin/env python3
"""Nanoseconds per sample against block size, log axes, one panel per delay,
and one with the other delay plug-ins beside the three formats' calls, from
vt_bench's JSON output: plot.py results.json out.png [processor text]."""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import report  # noqa: E402


def main():
    results, out = sys.argv[1], sys.argv[2]
    processor = sys.argv[3] if len(sys.argv) > 3 else ""
    data = json.load(open(results))
    t = report.medians(data)
    names, in_use = report.kernels(data)
    blocks = sorted({int(report.args(n)["block"]) for n in t if n.startswith("memcpy/")})

    def curve(value):
        pts = [(b, value(b)) for b in blocks]
        return [b for b, v in pts if v], [v / b for b, v in pts if v]

    fig = plt.figure(figsize=(12, 15))
    grid = fig.add_gridspec(3, 2, height_ratios=(1, 1, 1.2))
    first = fig.add_subplot(grid[0, 0])
    axes = [[first, fig.add_subplot(grid[0, 1], sharex=first, sharey=first)],
            [fig.add_subplot(grid[1, 0], sharex=first, sharey=first),
             fig.add_subplot(grid[1, 1], sharex=first, sharey=first)]]
    for ax, delay in zip([a for row in axes for a in row], report.DELAYS):
        for edition, colour in (("fx_delay", "tab:blue"), ("fxpp_delay", "tab:orange")):
            for ftz, style in ((1, "-"), (0, "--")):
                ax.plot(*curve(lambda b: report.call(t, edition, b, delay, ftz)), style, color=colour, marker=".",
                        label=f"process call, {edition}, FTZ/DAZ {'set' if ftz else 'not set'} by the host")
        ax.plot(*curve(lambda b: report.alone(t, in_use, b, delay)), ":", color="tab:green", marker=".",
                label=f"delay line alone ({names.get(in_use, '?')})")
        ax.plot(*curve(lambda b: report.definition(t, b, delay)), "-", color="tab:red", marker=".",
                label="per-sample definition (step loop)")
        ax.plot(*curve(lambda b: report.copy(t, b)), "-", color="grey", marker=".", label="memcpy of the block")
        ax.set_xscale("log", base=2)
        ax.set_yscale("log")
        ax.set_title(f"delay {report.ms(delay)}")
        ax.grid(True, which="both", alpha=0.3)
    for ax in axes[1]:
        ax.set_xlabel("block size (samples)")
    for row in axes:
        row[0].set_ylabel("ns per sample")
    handles, labels = axes[0][0].get_legend_handles_labels()

    peers_ax = fig.add_subplot(grid[2, :])
    peer_blocks = [b for b in blocks if b >= 32]

    def peer_curve(value):
        pts = [(b, value(b)) for b in peer_blocks]
        return [b for b, v in pts if v], [v / b for b, v in pts if v]

    ours = (("LV2 run (ours, 250.5 ms)", lambda b: report.lv2_run(t, report.OURS_LV2, b), "tab:purple"),
            ("VST3 process, fx_delay (250.5 ms)", lambda b: report.vst3_call(t, "fx_delay", b), "tab:blue"),
            ("VST3 process, fxpp_delay (250.5 ms)", lambda b: report.vst3_call(t, "fxpp_delay", b), "tab:orange"),
            ("CLAP process (250.5 ms)", lambda b: report.clap_call(t, b), "tab:cyan"),
            ("memcpy of the block", lambda b: report.copy(t, b), "grey"))
    for label, value, colour in ours:
        peers_ax.plot(*peer_curve(value), "-", color=colour, marker=".", label=label)
    peers, missing = report.peers_run(t, data)
    for name in peers:
        peers_ax.plot(*peer_curve(lambda b, n=name: report.lv2_run(t, n, b)), "--", marker="x",
                      label=f"{name} (LV2, 250 ms)")
    peers_ax.set_xscale("log", base=2)
    peers_ax.set_yscale("log")
    peers_ax.set_xlabel("block size (samples)")
    peers_ax.set_ylabel("ns per sample")
    title = "Delay plug-ins through lilv, FTZ/DAZ set"
    if missing:
        title += " (not installed: " + ", ".join(missing) + ")"
    peers_ax.set_title(title)
    peers_ax.grid(True, which="both", alpha=0.3)
    peers_ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.12), fontsize="small", ncol=3)

    fig.legend(handles, labels, loc="upper center", bbox_to_anchor=(0.5, 0.965), ncol=3, fontsize="small")
    fig.suptitle(f"Cost per sample, 48000 Hz — {processor}, {data['context'].get('date', '')[:10]}")
    fig.tight_layout(rect=(0, 0.04, 1, 0.92))
    fig.savefig(out, dpi=90)


if __name__ == "__main__":
    main()
