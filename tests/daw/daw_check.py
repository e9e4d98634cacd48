#!/usr/bin/env python3
"""One DAW check of one bundle in Ardour 7, headless.

  daw_check.py {scan,render,state,memcheck,asan} --bundle B --name N --uid U --work W [--format {vst3,lv2}]

scan:   VST3: Ardour's scanner loads the module and lists the audio effect
        class with its id, name, category and its channels in and out (the
        identity's). LV2: Ardour finds the plug-in by its URI through
        LV2_PATH. Ardour then shows the plug-in with those channels and the
        table's rows: each input parameter with its name, range and default
        and (LV2, and VST3 where it describes kinds) the kind Ardour takes it
        for (switch, whole number, list, log scale, steps), and each
        read-only row as an output.
render: a fresh 48 kHz session with a mono master, a mono track with the
        plug-in and a pilot track with none, saved with "Delay" at 250 ms and at 12.3 ms; ardour7-export
        renders an impulse and a noise burst through each as float32, which
        must match the delay line sample for sample; the same at 44.1 kHz
        with 12.3 ms.
state:  "Delay" set, the engine run, the session saved; a new luasession
        process shows the value again, and ardour7-export renders the saved
        session delayed by it (VST3: from the component's saved state; LV2:
        from the control port's value).
memcheck: one impulse rendered by ardour7-export under valgrind memcheck:
        no error report with a frame of the module under test; the samples
        as in render.
asan:   one impulse rendered by ardour7-export through a copy of the module
        built with AddressSanitizer: no report with a frame of ours; the
        samples as in render.
Every Ardour program runs with AddressSanitizer's runtime preloaded
(VT_DAW_ASAN_RUNTIME, VT_DAW_ASAN_SHIM, as ctest sets them), except under
valgrind; VT_DAW_HOST_ASAN=0 leaves it out of every check but asan.
Exit code 0 on success, 1 on failure (with the reason on stderr), 77 when
what the check judges could not be seen on this machine (the real-time
check on a machine that xruns with no plug-in at all; ctest: skipped).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ardour_sandbox import NOT_JUDGED_EXIT, CheckFailure, CheckNotJudged, Sandbox  # noqa: E402
import asan_report  # noqa: E402
import checks  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("check", choices=sorted(checks.CHECKS))
    parser.add_argument("--bundle", required=True, help="the .vst3 bundle folder in the build tree")
    parser.add_argument("--name", required=True, help="the audio effect class name the bundle must show")
    parser.add_argument("--uid", required=True,
                        help="VST3: the class id, 32 hex digits in VST3 notation; LV2: the plug-in URI")
    parser.add_argument("--format", choices=("vst3", "lv2"), default="vst3", help="the bundle's plug-in format")
    parser.add_argument("--work", required=True, help="folder for the run (emptied first, kept afterwards)")
    parser.add_argument("--identity", help="the plug-in's identity file (default: the shipped plugin.json)")
    parser.add_argument("--parameters", help="its parameter table (default: the shipped parameters.json)")
    parser.add_argument("--output-level", metavar="SYMBOL",
                        help="a row whose default, in %%, scales the output (a test core's level)")
    args = parser.parse_args()
    if args.identity or args.parameters or args.output_level:
        checks.configure(**{k: v for k, v in (("identity", args.identity), ("parameters", args.parameters),
                                              ("output_level", args.output_level)) if v})
    sandbox = None
    try:
        try:
            preload = asan_report.preload_from_environment(required=args.check == "asan")
        except ValueError as e:
            raise CheckFailure(str(e))
        sandbox = Sandbox(args.work, args.bundle, args.format, preload)
        uid = args.uid.upper() if args.format == "vst3" else args.uid
        checks.CHECKS[args.check](sandbox, args.name, uid)
    except CheckNotJudged as reason:
        sandbox.log_outcome("check-not-judged")
        print(f"NOT JUDGED {args.check} {os.path.basename(os.path.normpath(args.bundle))}: {reason}", file=sys.stderr)
        return NOT_JUDGED_EXIT
    except CheckFailure as failure:
        if sandbox:
            sandbox.log_outcome("check-failed")
        print(f"FAIL {args.check} {os.path.basename(os.path.normpath(args.bundle))}: {failure}", file=sys.stderr)
        return 1
    sandbox.log_outcome("check-passed")
    print(f"ok {args.check} {os.path.basename(os.path.normpath(args.bundle))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
