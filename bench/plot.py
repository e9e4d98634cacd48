#!/usr/bin/env python3
"""Nanoseconds per sample against block size, log axes, one panel per delay,
from vt_bench's JSON output: plot.py results.json out.png [processor text]."""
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

    fig, axes = plt.subplots(2, 2, figsize=(12, 9), sharex=True, sharey=True)
    for ax, delay in zip(axes.flat, report.DELAYS):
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
    for ax in axes[:, 0]:
        ax.set_ylabel("ns per sample")
    handles, labels = axes.flat[0].get_legend_handles_labels()
    fig.legend(handles, labels, loc="lower center", ncol=2, fontsize="small")
    fig.suptitle(f"Cost per sample, 48000 Hz — {processor}, {data['context'].get('date', '')[:10]}")
    fig.tight_layout(rect=(0, 0.1, 1, 0.96))
    fig.savefig(out, dpi=90)


if __name__ == "__main__":
    main()
