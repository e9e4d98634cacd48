#!/usr/bin/env python3
"""Ardour's own crash rate, for comparison with the DAW checks': the checks'
export step run again and again on a session with no plug-in on the track.

  host_control.py --work W --runs N [--jobs J]

Prepares one 48 kHz session as the checks do (a mono track playing the test
input and the pilot track, the session range set), then runs ardour7-export
on it N times, J at a time, and prints how many runs died on a signal (or
hung, or ended on an AddressSanitizer report), by where, and how many renders
the host moved as a whole (told by the checks' own comparison):

  control: 3 of 120 exports crashed (2.5 %), 0 hung, 1 shifted
  control crash: 2 x ARDOUR::ExportGraphBuilder::reset() < ...
  control shift: 1 x -16 samples

The exports run with AddressSanitizer's runtime preloaded as the checks' do
(VT_DAW_ASAN_RUNTIME, VT_DAW_ASAN_SHIM), unless VT_DAW_HOST_ASAN=0.
"""
import argparse
import collections
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ardour_sandbox import CheckFailure, Sandbox  # noqa: E402
import asan_report  # noqa: E402
from host_process import PROGRAMS, run_program  # noqa: E402
import checks  # noqa: E402
import float_wav  # noqa: E402
import signals  # noqa: E402
import timeline_shift  # noqa: E402


def export_once(sandbox, session, expected, n):
    folder = sandbox.path("runs", f"control-{n:04d}")
    wav = os.path.join(folder, "out.wav")
    run = run_program([PROGRAMS["ardour7-export"], session[0], checks.SESSION, "-b", "float", "-o", wav],
                      sandbox.env, folder, os.path.join(folder, "export.log"), timeout=60, preload=sandbox.preload)
    if run.sanitizer_reports:
        if run.core:
            os.remove(run.core)
        return "crash\tASan: " + run.sanitizer_reports[0].site()
    if run.timed_out:
        return "hang\t" + (" < ".join(run.crash_site()) or run.no_backtrace or "??")
    if run.signal is None:
        if run.returncode != 0:
            return f"exit code {run.returncode}"
        try:
            rendered = float_wav.read_float_wav(wav)[2]
        except (OSError, float_wav.WavError):
            return "no file"
        # With nothing on the track the master bus plays the input and the pilot as they are.
        if rendered == expected:
            return "ok"
        k = timeline_shift.whole_shift(rendered, expected, signals.RATE)
        return "wrong samples" if k is None else f"shift\t{k} samples"
    if run.core:
        os.remove(run.core)
    return "crash\t" + (" < ".join(run.crash_site()) or run.no_backtrace or "??")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--work", required=True, help="folder for the runs (emptied first)")
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    try:
        sandbox = Sandbox(args.work, None, preload=asan_report.preload_from_environment(required=False))
        session = checks.make_session(sandbox)
        expected = checks.expected_render(signals.RATE)
    except (CheckFailure, ValueError) as failure:
        print(f"control: FAIL preparing the session: {failure}", file=sys.stderr)
        return 1
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        outcomes = list(pool.map(lambda n: export_once(sandbox, session, expected, n), range(args.runs)))
    crashes = collections.Counter(o.split("\t", 1)[1] for o in outcomes if o.startswith("crash"))
    hangs = collections.Counter(o.split("\t", 1)[1] for o in outcomes if o.startswith("hang"))
    shifts = collections.Counter(o.split("\t", 1)[1] for o in outcomes if o.startswith("shift"))
    others = collections.Counter(o for o in outcomes
                                 if o != "ok" and o.split("\t")[0] not in ("crash", "hang", "shift"))
    total = sum(crashes.values())
    print(f"control: {total} of {args.runs} exports crashed ({100.0 * total / max(args.runs, 1):.1f} %), "
          f"{sum(hangs.values())} hung, {sum(shifts.values())} shifted")
    for site, count in crashes.most_common():
        print(f"control crash: {count} x {site}")
    for site, count in hangs.most_common():
        print(f"control hang: {count} x {site}")
    for shift, count in shifts.most_common():
        print(f"control shift: {count} x {shift}")
    for outcome, count in others.most_common():
        print(f"control failure: {count} x {outcome}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
