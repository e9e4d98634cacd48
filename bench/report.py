#!/usr/bin/env python3
"""Tables of the benchmark medians, as Markdown, from vt_bench's JSON output
(run with --benchmark_repetitions and --benchmark_format=json), and, given
bench/wasm_bench.mjs's output as a second file, the WebAssembly module's
quantum against the native baseline kernel build.

    report.py results.json [wasm.json]"""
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
    return t.get(f"process_call/{edition}/block:{block}/delay_0.1ms:{delay}/host_ftz_daz:{ftz}")


def definition(t, block, delay):
    return t.get(f"step_loop/block:{block}/delay_0.1ms:{delay}/in_place:0")


def alone(t, kernel, block, delay):
    return t.get(f"delay_line/kernel:{kernel}/block:{block}/delay_0.1ms:{delay}")


def copy(t, block):
    return t.get(f"memcpy/block:{block}")


PEER_BLOCKS = (32, 48, 64, 128, 256, 480, 512, 1024, 2048, 4096)
OURS_LV2 = "ours"


def lv2_run(t, name, block):
    return t.get(f"lv2_run/{name}/block:{block}")


def clap_call(t, block):
    return t.get(f"process_call/clap/block:{block}/events:1")


def vst3_call(t, edition, block):
    return call(t, edition, block, 2505, 1)


def peer_names(report):
    """The other LV2 plug-ins the bench ran, in its order, and their settings."""
    ctx = report["context"]
    return [(k[len("lv2_run/"):], v) for k, v in ctx.items()
            if k.startswith("lv2_run/") and k != f"lv2_run/{OURS_LV2}"]


def peers_run(t, report):
    """The peers with results, and those without (not installed or not run)."""
    names = [n for n, _ in peer_names(report)]
    ran = [n for n in names if any(lv2_run(t, n, b) for b in PEER_BLOCKS)]
    return ran, [n for n in names if n not in ran]


def fastest_peer(t, peers, block):
    times = [(lv2_run(t, p, block), p) for p in peers if lv2_run(t, p, block)]
    return min(times) if times else (None, None)


def peer_table(t, report):
    """ns per call of every plug-in at about 250 ms, FTZ/DAZ set."""
    peers, _ = peers_run(t, report)
    head = ["block", "memcpy", "LV2 (ours)", "VST3 fx", "VST3 fxpp", "CLAP"] + peers + ["fastest peer / LV2"]
    rows = ["| " + " | ".join(head) + " |", "|" + "---:|" * len(head)]
    for block in PEER_BLOCKS:
        ours = lv2_run(t, OURS_LV2, block)
        cells = [copy(t, block), ours, vst3_call(t, "fx_delay", block), vst3_call(t, "fxpp_delay", block),
                 clap_call(t, block)] + [lv2_run(t, p, block) for p in peers]
        if all(c is None for c in cells):
            continue
        best, name = fastest_peer(t, peers, block)
        ratio = f"{best / ours:.2f}× ({name})" if best and ours else "–"
        rows.append(f"| {block} | " + " | ".join(f"{c:.1f}" if c else "–" for c in cells) + f" | {ratio} |")
    return "\n".join(rows)


def target_table(t, report):
    """The ratios the call is held to, each from this one run."""
    peers, _ = peers_run(t, report)
    rows = ["| target | block | figure | met |", "|---|---:|---:|:---:|"]

    def row(text, block, value, limit, at_least):
        if value is None:
            return
        met = value >= limit if at_least else value <= limit
        rows.append(f"| {text} | {block} | {value:.2f}× | {'yes' if met else 'no'} |")

    for block in PEER_BLOCKS:
        best, name = fastest_peer(t, peers, block)
        ours = lv2_run(t, OURS_LV2, block)
        if best and ours:
            row(f"fastest peer ({name}) / LV2 call, at least 2×", block, best / ours, 2.0, True)
    for block, limit in ((512, 4.0), (4096, 2.5)):
        c = copy(t, block)
        for label, value in (("VST3 fx", vst3_call(t, "fx_delay", block)),
                             ("VST3 fxpp", vst3_call(t, "fxpp_delay", block)), ("CLAP", clap_call(t, block))):
            if value and c:
                row(f"{label} call / memcpy, at most {limit:g}×", block, value / c, limit, False)
    lv2 = lv2_run(t, OURS_LV2, 32)
    for edition in ("fx_delay", "fxpp_delay"):
        v = vst3_call(t, edition, 32)
        if v and lv2:
            row(f"VST3 {edition.split('_')[0]} call / LV2 call, at most 1.5×", 32, v / lv2, 1.5, False)
    return "\n".join(rows)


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
    """Every build that ran, and each one's gain over the next narrower one."""
    ran = [k for k in sorted(names) if any(n.startswith(f"delay_line/kernel:{k}/") for n in t)]
    if len(ran) < 2:
        return "(only the baseline kernel runs here)"
    head = ["block", "delay"] + [f"{names[k]} ns" for k in ran] + \
        [f"{names[a]} / {names[b]}" for a, b in zip(ran, ran[1:])]
    rows = ["| " + " | ".join(head) + " |", "|" + "---:|" * len(head)]
    for block in blocks:
        for delay in DELAYS:
            times = [alone(t, k, block, delay) for k in ran]
            if None in times:
                continue
            rows.append(f"| {block} | {ms(delay)} | " + " | ".join(f"{v:.0f}" for v in times) + " | " +
                        " | ".join(f"{a / b:.2f}×" for a, b in zip(times, times[1:])) + " |")
    return "\n".join(rows)


def wasm_table(t, wasm):
    """The module's call per 128-frame quantum from JavaScript, each build,
    against the delay line alone with the native baseline kernel."""
    times = {(r["build"], r["delay_0.1ms"]): r["ns"] for r in wasm["results"]}
    rows = ["| delay | native baseline line ns | wasm scalar ns | scalar / native | wasm SIMD128 ns "
            "| SIMD128 / native |",
            "|---:|---:|---:|---:|---:|---:|"]
    for delay in DELAYS:
        native, scalar, simd = alone(t, 0, 128, delay), times.get(("scalar", delay)), times.get(("simd128", delay))
        if None in (native, scalar, simd):
            continue
        rows.append(f"| {ms(delay)} | {native:.0f} | {scalar:.0f} | {scalar / native:.1f}× | {simd:.0f} "
                    f"| {simd / native:.1f}× |")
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
    print("\nDelay plug-ins through lilv in this process, ns per call, 48000 Hz, FTZ/DAZ set; ours at 250.5 ms "
          "(VST3 and CLAP: one unchanged point or event per call), the others at 250 ms:\n")
    print(peer_table(t, report))
    _, missing = peers_run(t, report)
    print("\nNot installed here, so left out: " + (", ".join(missing) if missing else "none") + ".")
    print("\nSettings (every control input set):\n")
    for name, settings in peer_names(report):
        print(f"- {name}: {settings}")
    print("\nTargets:\n")
    print(target_table(t, report))
    print("\nDelay line alone, per build of the interpolation kernel:\n")
    print(kernel_table(t, names))
    print("\nDelay engine of each edition, one block per call:\n")
    print(engine_table(t))
    if len(sys.argv) > 2:
        wasm = json.load(open(sys.argv[2]))
        print(f"\nThe WebAssembly module in Node.js {wasm['node']}, one 128-frame quantum per call from "
              "JavaScript (the input's denormal flush included), against the delay line alone with the "
              "native baseline kernel at 128 frames:\n")
        print(wasm_table(t, wasm))


if __name__ == "__main__":
    main()
