"""A throw-away home for one Ardour 7 run, and the Ardour tools run in it.

Every check gets a folder of its own with its own HOME, XDG_CONFIG_HOME and
XDG_CACHE_HOME, so no user setting, cache or plug-in folder takes part. The
search path of the bundle's format (VST3 or LV2) holds a copy of the one
bundle under test and nothing else; the other paths are empty folders. Every
tool runs with a time limit, and its output is kept in a log file beside the
session.

Ardour 7.3 now and then crashes by itself, with no plug-in loaded (in
ardour7-export: ExportGraphBuilder::reset, freeing a buffer twice), and
now and then an export never ends. A step that dies on a signal, or runs
out of time, is run again only when the stacks of all its threads (read from
its core, or from the live process before it is killed) show no frame in
the module under test; at most RUNS_PER_STEP runs in all, each retry printed
with where the host crashed. Every run of a step is logged, one line each,
in ardour-runs.log beside the check folders (scripts/soak-daw.sh counts
them). The dynamic loader's own assertion (exit code 127, "Inconsistency
detected by ld.so"), seen as often with no plug-in loaded, is run again under
the same limit. Anything else fails the check at once: a frame of ours on any
stack, a crash or hang whose stacks cannot be read, any other non-zero exit
code.

With AddressSanitizer's runtime preloaded (asan_report; the checks do so
unless VT_DAW_HOST_ASAN=0), its allocator serves the whole process and the
first report ends it. A report with a frame of the module under test on any
of its stacks fails the check at once; a report whose stacks are all the
host's is retried like a host crash, under the same limit of runs.

Now and then an export also renders the whole timeline some samples early.
The session's pilot track, which no plug-in touches, shows it: a render is
made again, under the same limit of runs, only when the pilot's pulses moved
with everything else, by the same number of samples (checks.render judges
the output; see timeline_shift).
"""
import os
import shutil
import time
import xml.sax.saxutils

from host_process import PROGRAMS, run_program

HERE = os.path.dirname(os.path.abspath(__file__))
SCANNER = PROGRAMS["ardour-vst3-scanner"]
RUNS_PER_STEP = 3
# What ld.so prints and exits with when one of its own assertions fails
# ("Inconsistency detected by ld.so: ... Assertion ... failed!").
LDSO_ASSERTION = "Inconsistency detected by ld.so"
LDSO_EXIT = 127
RUN_LOG = "ardour-runs.log"
NULL_PAGE = 0x10000
INSTALL_HINT = ("install Ardour 7 (Debian: apt-get install --no-install-recommends ardour), "
                "or configure with -DVT_DAW_TESTS=OFF to leave the DAW checks out")


class CheckFailure(Exception):
    pass


class CheckNotJudged(Exception):
    """What the check has to judge could not be seen on this machine (its
    other checks all held); ctest shows the check as skipped, with the reason."""


NOT_JUDGED_EXIT = 77


def require_tools():
    """The programs the checks run, by the name of their command; a missing
    one fails the check, it never skips it."""
    for command, program in PROGRAMS.items():
        if not os.access(program, os.X_OK):
            raise CheckFailure(f"{program} ({command}) not found: {INSTALL_HINT}")
    for tool in ("gdb", "valgrind"):
        if not shutil.which(tool):
            raise CheckFailure(f"{tool} not found: scripts/install-deps.sh installs it")
    return dict(PROGRAMS)


def copy_bundle(source, target):
    """Copies the bundle, dated an hour back. Ardour takes a scanner cache
    entry as stale, and leaves the plug-in out, when the module's time stamp
    is not older than the cache file's, which happens to a module linked in
    the same second as the scan."""
    shutil.copytree(source, target, symlinks=False)
    past = time.time() - 3600
    for folder, dirs, files in os.walk(target):
        for name in files + dirs:
            os.utime(os.path.join(folder, name), (past, past))
    os.utime(target, (past, past))


class Sandbox:
    def __init__(self, work_dir, bundle, plugin_format="vst3", preload=None):
        """bundle None: a sandbox with no plug-in of ours in it. preload (an
        asan_report.Preload): the Ardour programs run with AddressSanitizer's
        runtime, except under a tool such as valgrind."""
        if bundle is not None and not os.path.isdir(bundle):
            raise CheckFailure(f"bundle {bundle} does not exist: build the project first")
        self.tools = require_tools()
        self.format = plugin_format
        self.preload = preload
        self.root = os.path.abspath(work_dir)
        shutil.rmtree(self.root, ignore_errors=True)
        for sub in ("home", "config/ardour7", "cache", "vst3", "lv2", "logs", "runs"):
            os.makedirs(os.path.join(self.root, sub))
        self.vst3_dir = os.path.join(self.root, "vst3")
        self.lv2_dir = os.path.join(self.root, "lv2")
        folder = self.lv2_dir if plugin_format == "lv2" else self.vst3_dir
        self.bundle = None
        self.modules = []
        if bundle is not None:
            self.bundle = os.path.join(folder, os.path.basename(os.path.normpath(bundle)))
            copy_bundle(bundle, self.bundle)
            # Our code, as a crash's stacks would show it: the module files of the copy Ardour loads.
            self.modules = [os.path.join(folder, name) for folder, _, names in os.walk(self.bundle)
                            for name in names if name.endswith(".so")]
        self.check_name = os.path.basename(self.root)
        self.run_log = os.path.join(os.path.dirname(self.root), RUN_LOG)
        self._write_rc_config()
        self.env = self._environment()
        self._log_count = 0

    def log_outcome(self, *fields):
        """One tab-separated line in the run log: an outcome, this check, then details."""
        line = "\t".join((fields[0], self.check_name) + tuple(str(f) for f in fields[1:]))
        with open(self.run_log, "a") as f:
            f.write(line + "\n")

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def _write_rc_config(self):
        options = {
            "plugin-path-vst3": self.vst3_dir,
            "use-vst3": "1",
            "use-lxvst": "0",
        }
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Ardour>", "  <Config>"]
        for name, value in options.items():
            lines.append(f"    <Option name={xml.sax.saxutils.quoteattr(name)} "
                         f"value={xml.sax.saxutils.quoteattr(value)}/>")
        lines += ["  </Config>", "</Ardour>", ""]
        with open(self.path("config", "ardour7", "config"), "w") as f:
            f.write("\n".join(lines))

    def _environment(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "ARDOUR_", "VST", "LV2", "LADSPA", "LXVST"))}
        env.update({
            "HOME": self.path("home"),
            "XDG_CONFIG_HOME": self.path("config"),
            "XDG_CACHE_HOME": self.path("cache"),
            "LV2_PATH": self.lv2_dir,
            "LADSPA_PATH": "",
            "VST3_PATH": self.vst3_dir,
            "LC_ALL": "C",
        })
        return env

    def run(self, what, tool, args, timeout, reset=None, tool_prefix=(), host_shift=None):
        """Runs the program of the command `tool` with args, up to
        RUNS_PER_STEP times under the retry rule in this module's
        description; reset() puts back what a run may have changed before
        each run. host_shift(run), for a run that exited 0, judges its output:
        None when it is right, a text saying how the host moved the timeline
        when the output shows that (the run is made again), CheckFailure for
        anything else. Returns the host_process.Run of the accepted run."""
        self._log_count += 1
        name = f"{self._log_count:02d}-{what}"
        for attempt in range(1, RUNS_PER_STEP + 1):
            if reset:
                reset()
            suffix = "" if attempt == 1 else f".run{attempt}"
            run = run_program(list(tool_prefix) + [self.tools[tool]] + list(args), self.env,
                              self.path("runs", name + suffix), self.path("logs", f"{name}{suffix}.log"),
                              timeout, preload=None if tool_prefix else self.preload)
            fault = self._judge(what, tool, run, attempt, host_shift)
            if fault is None:
                return run
            print(f"{fault}, run {attempt + 1} of {RUNS_PER_STEP} ({what}; log: {run.log})", flush=True)

    def _judge(self, what, tool, run, attempt, host_shift=None):
        """None for a clean run with the right output; what the host did, for
        a host fault that may be run again; raises CheckFailure for
        everything else."""
        def record(outcome, site=""):
            self.log_outcome(outcome, tool, what, site)

        log = f"(log: {run.log})"
        if run.sanitizer_reports:
            return self._judge_reports(what, tool, run, attempt, record)
        if run.signal is None and not run.timed_out:
            if run.returncode == LDSO_EXIT and LDSO_ASSERTION in run.output:
                # The dynamic loader's own assertion, seen as often with no
                # plug-in of ours loaded: the host's, run again under the limit.
                record("host-ldso")
                if attempt == RUNS_PER_STEP:
                    raise CheckFailure(f"{what}: {tool}: the dynamic loader's assertion, {RUNS_PER_STEP} times "
                                       f"running {log}\n{tail(run.output)}")
                return "host's dynamic loader assertion"
            if run.returncode != 0:
                record("ok")
                raise CheckFailure(f"{what}: {tool} exit code {run.returncode} {log}\n{tail(run.output)}")
            try:
                shifted = host_shift(run) if host_shift else None
            except CheckFailure:
                record("ok")
                raise
            if shifted is None:
                record("ok")
                return None
            record("host-shift", shifted)
            if attempt == RUNS_PER_STEP:
                raise CheckFailure(f"{what}: {shifted}, {RUNS_PER_STEP} times running {log}")
            return shifted
        if run.timed_out:
            died, kind = f"{what}: {tool} gave no result within its time limit", "host-hang"
        else:
            died, kind = f"{what}: {tool} died on {run.signal_name()}", "host-crash"
        if not run.frames:
            record("unexplained")
            raise CheckFailure(f"{died} and no backtrace could be read: {run.no_backtrace} {log}\n"
                               f"{tail(run.output)}")
        # Code at an address in no loaded file cannot be told apart from a
        # module of ours since unloaded; a call through a null pointer
        # (the zero page) is its caller's, whose frame is judged below.
        nowhere = [f for f in run.frames if f.obj == "??" and int(f.pc, 16) >= NULL_PAGE]
        if nowhere:
            record("unexplained", nowhere[0].pc)
            raise CheckFailure(f"{died} with code at {nowhere[0].pc} on a stack (thread {nowhere[0].thread}) "
                               f"that lies in no loaded file: whose it was cannot be told {log}\n"
                               f"{tail(run.output)}\nbacktrace:\n{run.backtrace}")
        ours = run.frames_in(self.modules)
        if ours:
            record("ours", ours[0].function)
            raise CheckFailure(f"{died} with the module under test on the stack, in "
                               f"{ours[0].function} (thread {ours[0].thread}) {log}\n{tail(run.output)}\n"
                               f"frames of ours:\n" + "\n".join(f"  thread {f.thread} {f}" for f in ours)
                               + f"\nbacktrace:\n{run.backtrace}")
        site = " < ".join(run.crash_site()) or "??"
        record(kind, site)
        if run.core:  # the backtrace is kept beside the log; the core is hundreds of megabytes
            os.remove(run.core)
        if attempt == RUNS_PER_STEP:
            raise CheckFailure(f"{died}, in the host's own code, {RUNS_PER_STEP} times running; last in "
                               f"{site} {log}\n{tail(run.output)}\nbacktrace:\n{run.backtrace}")
        return "host crash in " + ("hang, stacks: " if run.timed_out else "") + site

    def _judge_reports(self, what, tool, run, attempt, record):
        """A run that left sanitizer reports: ours when any frame of any of
        their stacks is in the module under test, the host's when every
        frame is elsewhere."""
        log = f"(log: {run.log})"
        reports = run.sanitizer_reports
        ours = [r for r in reports if r.frames_in(self.modules)]
        unreadable = [r for r in reports if not r.stacks]
        if ours:
            report = ours[0]
            record("ours", report.site())
            frames = report.frames_in(self.modules)
            raise CheckFailure(f"{what}: {tool}: {report.headline}, with the module under test on the stack, in "
                               f"{frames[0][0]} {frames[0][1]} {log}\nframes of ours:\n"
                               + "\n".join(f"  {fn} {place} ({obj})" for fn, place, obj in frames)
                               + f"\nreport ({report.path}):\n{report.text}")
        if unreadable:
            record("unexplained", unreadable[0].headline)
            raise CheckFailure(f"{what}: {tool}: a sanitizer report with no stack to read ({unreadable[0].path}) "
                               f"{log}\n{unreadable[0].text}")
        report = reports[0]
        site = report.site()
        record("host-asan", site)
        if run.core:
            os.remove(run.core)
        if attempt == RUNS_PER_STEP:
            raise CheckFailure(f"{what}: {tool}: {report.headline}, in the host's own code, {RUNS_PER_STEP} times "
                               f"running; last in {site} {log}\nreport ({report.path}):\n{report.text}")
        return f"host's own ASan report ({report.headline.split(' on ')[0]}) in {site}"

    def scan(self, timeout=60):
        def forget_cache():
            shutil.rmtree(self.path("cache", "ardour7", "vst"), ignore_errors=True)
        return self.run("scan", "ardour-vst3-scanner", ["-v", "-f", self.bundle], timeout, reset=forget_cache)

    def cache_files(self):
        folder = self.path("cache", "ardour7", "vst")
        if not os.path.isdir(folder):
            return []
        return sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".v3i"))

    def new_session(self, folder, name, rate=48000, master_channels=1, timeout=60):
        """Makes an empty session."""
        self.run("new-session", "ardour7-new_session",
                 ["-m", str(master_channels), "-s", str(rate), folder, name], timeout,
                 reset=lambda: shutil.rmtree(folder, ignore_errors=True))
        if not os.path.isfile(os.path.join(folder, name + ".ardour")):
            raise CheckFailure(f"ardour7-new_session made no session file in {folder}")

    def lua(self, what, script, config, timeout=120, session_dir=None):
        """Runs a script from lua/ in ardour7-lua, with `CFG` set from config
        and lua/common.lua in front. Returns the output's `VT ...` report lines
        as lists of fields; a failing script is a failure of the check. A run
        again after a host crash starts from the session folder as it was."""
        parts = [f"CFG = {lua_literal(config)}\n"]
        for name in ("common.lua", script):
            with open(os.path.join(HERE, "lua", name)) as f:
                parts.append(f.read())
        script_path = self.path("logs", f"{what}.lua")
        with open(script_path, "w") as f:
            f.write("\n".join(parts))
        reset = None
        if session_dir:
            kept = self.path("runs", f"{what}.session-before")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(session_dir, kept, symlinks=True)

            def reset():
                shutil.rmtree(session_dir, ignore_errors=True)
                shutil.copytree(kept, session_dir, symlinks=True)
        run = self.run(what, "ardour7-lua", [script_path], timeout, reset=reset)
        report = [line.split("\t")[1:] for line in run.output.splitlines() if line.startswith("VT\t")]
        if not any(r and r[0] == "done" for r in report):
            raise CheckFailure(f"{what}: the script did not finish (log: {run.log}):\n{tail(run.output)}")
        complaints = plugin_complaints(run.output)
        if complaints:
            raise CheckFailure(f"{what}: Ardour reported trouble with the plug-in (log: {run.log}):\n"
                               + "\n".join(complaints))
        return report

    def export(self, what, session_dir, snapshot, wav, timeout=60, tool_prefix=(), host_shift=None):
        """Renders the session range of the snapshot to wav, 32-bit float,
        not normalised; host_shift judges the file as in run()."""
        def forget_file():
            if os.path.exists(wav):
                os.remove(wav)

        def judged(run):
            if not os.path.isfile(wav) or os.path.getsize(wav) == 0:
                raise CheckFailure(f"{what}: ardour7-export wrote no file {wav} (log: {run.log}):\n"
                                   f"{tail(run.output)}")
            return host_shift(run) if host_shift else None
        os.makedirs(os.path.dirname(wav), exist_ok=True)
        return self.run(what, "ardour7-export", [session_dir, snapshot, "-b", "float", "-o", wav], timeout,
                        reset=forget_file, tool_prefix=tool_prefix, host_shift=judged)


def tail(output, lines=15):
    return "\n".join(output.splitlines()[-lines:])


def plugin_complaints(output):
    """Ardour's errors and warnings that concern plug-ins (others, such as a
    missing MP3 encoder, do not concern the checks)."""
    return [line for line in output.splitlines()
            if ("[ERROR]" in line or "[WARNING]" in line)
            and any(word in line.lower() for word in ("vst", "plugin", "plug-in"))]


def lua_literal(value):
    """A Lua expression for a Python value (dict, list, str, number, bool, None)."""
    if value is None:
        return "nil"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return repr(value)
    if isinstance(value, str):
        return '"' + "".join(c if c.isalnum() or c in " ./_-+:()," else f"\\{ord(c):03d}"
                             for c in value) + '"'
    if isinstance(value, (list, tuple)):
        return "{" + ", ".join(lua_literal(v) for v in value) + "}"
    if isinstance(value, dict):
        return "{" + ", ".join(f"[{lua_literal(k)}] = {lua_literal(v)}" for k, v in value.items()) + "}"
    raise TypeError(f"no Lua form for {value!r}")
