"""AddressSanitizer in an Ardour program: what to preload and how to set it,
and the reports it leaves.

The runtime (gcc 12: libasan.so.8) goes first in LD_PRELOAD and serves every
allocation of the process; the start-up shim (asan_start.c) follows it, so
that ASan starts before any other library's constructor runs. Leak detection
is off (Ardour's leaks are not the checks' business), the first report ends
the process, and fatal signals are left to the kernel (ASan would otherwise
catch a segfault itself and no core would be written), so a crash is read
from its core as without ASan. Each process writes its reports to
<run folder>/asan.<pid>, with the module file on every frame (the
stack_trace_format below). The undefined-behaviour checks of an
instrumented module print theirs, with the same frames, to the program's
output (gcc's UBSan runtime takes no log_path beside ASan's), where they
are read from.
"""
import glob
import os
import re
from dataclasses import dataclass

import host_process

# Frames as stack_trace_format below prints them:
#   #3 0x7f12... in delayEffectProcess /src/dsp/delay.cpp:34 (/path/module.so+0x1a2b)
# How UBSan opens a report: <file>:<line>:<column>: runtime error: <what>
UBSAN_LINE = re.compile(r"^\S+:\d+:\d+: runtime error: ")
FRAME = re.compile(r"^\s*#(\d+) (0x[0-9a-f]+) in (.*) (\S+) \((.*)\+(0x[0-9a-f]+)\)$")
# The libraries whose frames are the sanitizer's own or the C runtime's, not
# where a fault happened.
RUNTIME_OBJECTS = ("libasan.so", "libubsan.so", "libc.so", "libstdc++.so", "libgcc_s.so")
SWITCH = "VT_DAW_HOST_ASAN"
# The lines that open an error report; a file with none holds warnings only
# (e.g. about a stack switch), which end nothing and judge nothing.
ERROR_MARKS = ("ERROR: AddressSanitizer", "AddressSanitizer CHECK failed", "ERROR: UndefinedBehaviorSanitizer",
               "runtime error:")


def _options(folder, prefix):
    return {
        "log_path": os.path.join(folder, prefix),
        "halt_on_error": "1",
        "abort_on_error": "0",
        "handle_segv": "0", "handle_sigbus": "0", "handle_sigfpe": "0", "handle_sigill": "0",
        "handle_abort": "0",
        "disable_coredump": "0",
        "symbolize": "1",
        "stack_trace_format": '"    #%n %p in %f %S (%m+%o)"',
    }


@dataclass
class Preload:
    """The two files that go into LD_PRELOAD."""
    runtime: str
    shim: str

    def environment(self, folder):
        """The variables for one run whose working folder is folder."""
        asan = dict(_options(folder, "asan"), detect_leaks="0")
        ubsan = dict(_options(folder, "ubsan"), print_stacktrace="1")
        del ubsan["log_path"]
        return {
            "LD_PRELOAD": f"{self.runtime} {self.shim}",
            "ASAN_OPTIONS": ":".join(f"{k}={v}" for k, v in asan.items()),
            "UBSAN_OPTIONS": ":".join(f"{k}={v}" for k, v in ubsan.items()),
        }


def preload_from_environment(required):
    """The preload the CMake build names (VT_DAW_ASAN_RUNTIME,
    VT_DAW_ASAN_SHIM), or None when VT_DAW_HOST_ASAN=0 and it is not
    required (a check of an instrumented module needs it). Raises ValueError
    when a file is missing."""
    if os.environ.get(SWITCH, "1") == "0" and not required:
        return None
    runtime = os.environ.get("VT_DAW_ASAN_RUNTIME", "")
    shim = os.environ.get("VT_DAW_ASAN_SHIM", "")
    for what, path in (("AddressSanitizer's runtime (VT_DAW_ASAN_RUNTIME)", runtime),
                       ("the start-up shim (VT_DAW_ASAN_SHIM)", shim)):
        if not path or not os.path.isfile(path):
            raise ValueError(f"{what} {path!r} does not exist: run the checks through ctest after a build "
                             f"(scripts/install-deps.sh installs gcc's libasan), or set {SWITCH}=0")
    return Preload(runtime, shim)


@dataclass
class Report:
    """One sanitizer report: its text, its headline, and its stacks (where it
    happened, where the memory was allocated and freed, where the threads
    were made), each a list of (function, source place, object file)."""
    path: str
    text: str
    headline: str
    stacks: list

    def frames_in(self, modules):
        return [f for stack in self.stacks for f in stack if host_process.in_modules(f[2], modules)]

    def site(self, count=3):
        """The first frames of the first stack outside the sanitizer and the C and C++ runtime."""
        stack = self.stacks[0] if self.stacks else []
        first = next((i for i, f in enumerate(stack)
                      if not any(r in os.path.basename(f[2]) for r in RUNTIME_OBJECTS)), 0)
        return " < ".join(f[0] for f in stack[first:first + count]) or "??"


def _headline(text):
    """What the report says happened, without the registers; None for a
    file of warnings alone."""
    for line in text.splitlines():
        if any(mark in line for mark in ERROR_MARKS):
            return line.split("ERROR: ", 1)[-1].split(" at pc 0x")[0].strip().rstrip(":")
    return None


def read_report(path, text=None):
    if text is None:
        with open(path, errors="replace") as f:
            text = f.read()
    stacks, current = [], None
    for line in text.splitlines():
        found = FRAME.match(line)
        if found:
            if current is None:
                current = []
                stacks.append(current)
            current.append((found.group(3), found.group(4), found.group(5)))
        else:
            current = None
    return Report(path, text, _headline(text), stacks)


def _output_reports(log, output):
    """The undefined-behaviour reports in a program's output: each the
    "runtime error" line and the frames that follow it."""
    reports, lines = [], output.splitlines()
    for at, line in enumerate(lines):
        if UBSAN_LINE.match(line):
            end = at + 1
            while end < len(lines) and FRAME.match(lines[end]):
                end += 1
            reports.append(read_report(log, "\n".join(lines[at:end])))
    return reports


def read_reports(folder, log, output):
    """The error reports of one run: those its processes wrote into its
    folder, and those in its output (log: the file that holds it)."""
    reports = [read_report(p) for p in sorted(glob.glob(os.path.join(folder, "asan.*")))]
    return [r for r in reports if r.headline is not None] + _output_reports(log, output)
