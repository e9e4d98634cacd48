#!/usr/bin/env python3
"""Tables of the benchmark medians, as Markdown, from vt_bench's JSON output
(run with --benchmark_repetitions and --benchmark_format=json)."""
import json
import re
import sys

DELAYS = [0, 10, 2505, 10000]  # tenths of a millisecond


def medians(report):
    """Median real time in ns per benchmark name (without the aggregate suffix)."""
    out = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1.0, "us": 1e3, "ms": 1e6}[b["time_unit"]]
            out[b["run_name"]] = b["real_time"] * scale
    return out


def args(name):
    return dict(re.findall(r"([a-z_.0-9]+):(\d+)", name))


def sort_key(name):
    """The arguments in order, as numbers: rows by block size, then the rest."""
    return [int(v) for _, v in re.findall(r"([a-z_.0-9]+):(\d+)", name)]


def kernels(report):
    """{index: name} of the kernel builds, and the index the line uses."""
    ctx = report["context"]
    names = dict(item.split("=") for item in ctx.get("delay_line_kernels", "0=baseline").split(","))
    return {int(k): v for k, v in names.items()}, int(ctx.get("delay_line_kernel_in_use", "0"))


def ms(tenths):
    return f"{int(tenths) / 10:g} ms"


def call(t, edition, block, delay, ftz):
    return t.get(f"process_call/vt_example_{edition}/block:{block}/delay_0.1ms:{delay}/host_ftz_daz:{ftz}")


def definition(t, block, delay):
    return t.get(f"step_loop/block:{block}/delay_0.1ms:{delay}/in_place:0")


def alone(t, kernel, block, delay):
    return t.get(f"delay_line/kernel:{kernel}/block:{block}/delay_0.1ms:{delay}")


def copy(t, block):
    return t.get(f"memcpy/block:{block}")


def engine_table(t):
    rows = ["| block | delay | in place | step loop ns | fx_delay ns | fxpp_delay ns | memcpy ns "
            "| step loop / fx | fx / memcpy | ns per sample (fx) |",
            "|---:|---:|:---:|---:|---:|---:|---:|---:|---:|---:|"]
    for name, fx in sorted(t.items(), key=lambda kv: sort_key(kv[0])):
        if not name.startswith("fx_delay/"):
            continue
        a = args(name)
        rest = name[len("fx_delay/"):]
        step = t.get("step_loop/" + rest)
        fxpp = t.get("fxpp_delay/" + rest)
        c = copy(t, a["block"])
        block = int(a["block"])
        rows.append(f"| {block} | {ms(a['delay_0.1ms'])} | {'yes' if a['in_place'] == '1' else 'no'} | {step:.0f} "
                    f"| {fx:.0f} | {fxpp:.0f} | {c:.0f} | {step / fx:.1f}× | {fx / c:.1f}× "
                    f"| {fx / block:.2f} |")
    return "\n".join(rows)


def call_table(t, in_use, blocks=(32, 64, 512, 4096)):
    """The whole call of both editions, thread with and without the flush bits,
    against the definition, memcpy and the delay line alone."""
    rows = ["| block | delay | definition ns | memcpy ns | line alone ns | fx call ns (FTZ set / not) "
            "| fxpp call ns (FTZ set / not) | definition / call (set / not) | call / memcpy (set / not) "
            "| call / line alone (set) |",
            "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for block in blocks:
        for delay in DELAYS:
            d, c, a = definition(t, block, delay), copy(t, block), alone(t, in_use, block, delay)
            calls = {(e, f): call(t, e, block, delay, f) for e in ("fx_delay", "fxpp_delay") for f in (1, 0)}
            if None in calls.values() or None in (d, c, a):
                continue
            worst = {f: max(calls[("fx_delay", f)], calls[("fxpp_delay", f)]) for f in (1, 0)}
            rows.append(
                f"| {block} | {ms(delay)} | {d:.0f} | {c:.0f} | {a:.0f} "
                f"| {calls[('fx_delay', 1)]:.0f} / {calls[('fx_delay', 0)]:.0f} "
                f"| {calls[('fxpp_delay', 1)]:.0f} / {calls[('fxpp_delay', 0)]:.0f} "
                f"| {d / worst[1]:.1f}× / {d / worst[0]:.1f}× | {worst[1] / c:.1f}× / {worst[0] / c:.1f}× "
                f"| {worst[1] / a:.2f}× |")
    return "\n".join(rows)


def kernel_table(t, names, blocks=(32, 64, 512, 4096)):
    if len(names) < 2 or not any(n.startswith("delay_line/kernel:1/") for n in t):
        return "(only the baseline kernel runs here)"
    wide = max(k for k in names if any(n.startswith(f"delay_line/kernel:{k}/") for n in t))
    rows = [f"| block | delay | {names[0]} ns | {names[wide]} ns | {names[0]} / {names[wide]} |",
            "|---:|---:|---:|---:|---:|"]
    for block in blocks:
        for delay in DELAYS:
            base, w = alone(t, 0, block, delay), alone(t, wide, block, delay)
            if base and w:
                rows.append(f"| {block} | {ms(delay)} | {base:.0f} | {w:.0f} | {base / w:.2f}× |")
    return "\n".join(rows)


def main():
    report = json.load(open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin)
    t = medians(report)
    names, in_use = kernels(report)
    ctx = report["context"]
    print(f"Medians of {ctx.get('num_cpus')} CPUs at {ctx.get('mhz_per_cpu')} MHz, "
          f"{report['benchmarks'][0].get('repetitions', '?')} repetitions, {ctx.get('date', '')}; "
          f"interpolation kernel in use: {names.get(in_use, '?')}.\n")
    print("Whole process call through the built modules, 48000 Hz, one unchanged parameter point per call; "
          "ratios use the slower edition:\n")
    print(call_table(t, in_use))
    print("\nDelay line alone, per build of the interpolation kernel:\n")
    print(kernel_table(t, names))
    print("\nDelay engine of each edition, one block per call:\n")
    print(engine_table(t))


if __name__ == "__main__":
    main()
