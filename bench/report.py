#!/usr/bin/env python3
"""Tables of the benchmark medians, as Markdown, from vt_bench's JSON output
(run with --benchmark_repetitions and --benchmark_format=json)."""
import json
import re
import sys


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
        copy = t.get("memcpy/block:" + a["block"])
        block = int(a["block"])
        delay = int(a["delay_0.1ms"]) / 10
        rows.append(f"| {block} | {delay:g} ms | {'yes' if a['in_place'] == '1' else 'no'} | {step:.0f} "
                    f"| {fx:.0f} | {fxpp:.0f} | {copy:.0f} | {step / fx:.1f}× | {fx / copy:.1f}× "
                    f"| {fx / block:.2f} |")
    return "\n".join(rows)


def call_table(t):
    rows = ["| block | host thread already flushes | fx call ns | fxpp call ns | delay line alone ns "
            "| fx call / alone | fxpp call / alone |",
            "|---:|:---:|---:|---:|---:|---:|---:|"]
    prefix = "process_call/vt_example_fx_delay/"
    for name, fx in sorted(t.items(), key=lambda kv: sort_key(kv[0])):
        if not name.startswith(prefix):
            continue
        a = args(name)
        fxpp = t.get("process_call/vt_example_fxpp_delay/" + name[len(prefix):])
        alone = t.get("process_call/delay_line_alone/block:" + a["block"])
        rows.append(f"| {a['block']} | {'yes' if a['host_ftz_daz'] == '1' else 'no'} | {fx:.0f} | {fxpp:.0f} "
                    f"| {alone:.0f} | {fx / alone:.2f}× | {fxpp / alone:.2f}× |")
    return "\n".join(rows)


def main():
    report = json.load(open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin)
    t = medians(report)
    ctx = report["context"]
    print(f"Medians of {ctx.get('num_cpus')} CPUs at {ctx.get('mhz_per_cpu')} MHz, "
          f"{report['benchmarks'][0].get('repetitions', '?')} repetitions.\n")
    print("Delay engine, 48000 Hz, one block per call:\n")
    print(engine_table(t))
    print("\nWhole process call through the built module (250 ms, one parameter point per call):\n")
    print(call_table(t))


if __name__ == "__main__":
    main()
