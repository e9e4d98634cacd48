"""One run of an Ardour program, and, when it dies on a signal, the stacks of
all its threads.

The commands on PATH (ardour7-lua, ardour7-export, ...) are shell wrappers
that set Ardour's environment and exec the programs in /usr/lib/ardour7. The
checks run those programs directly with the same environment, so that a core
dump names the program gdb needs to read it. Each run has a folder of its own
as its working folder, where the kernel writes a core when
kernel.core_pattern is a plain file name (a core size limit of "unlimited" is
set for the child). Where the pattern is a pipe the core goes to another
program, so the run is made under gdb instead, which prints the stacks when
the program takes a fatal signal.
"""
import glob
import os
import resource
import signal
import subprocess
from dataclasses import dataclass, field

import asan_report

HERE = os.path.dirname(os.path.abspath(__file__))
ARDOUR_LIB = "/usr/lib/ardour7"
# What the wrappers on PATH set before they exec the programs below.
ARDOUR_ENV = {
    "GTK_PATH": f"/etc/ardour7:{ARDOUR_LIB}",
    "LD_LIBRARY_PATH": ARDOUR_LIB,
    "ARDOUR_DATA_PATH": "/usr/share/ardour7",
    "ARDOUR_CONFIG_PATH": "/etc/ardour7",
    "ARDOUR_DLL_PATH": ARDOUR_LIB,
    "VAMP_PATH": f"{ARDOUR_LIB}/vamp",
}
PROGRAMS = {
    "ardour7-lua": f"{ARDOUR_LIB}/luasession",
    "ardour7-new_session": f"{ARDOUR_LIB}/utils/ardour7-new_session",
    "ardour7-export": f"{ARDOUR_LIB}/utils/ardour7-export",
    "ardour-vst3-scanner": f"{ARDOUR_LIB}/ardour-vst3-scanner",
}
GDB_TIMEOUT = 180
# The signals gdb would otherwise stop at although the program handles them.
GDB_PASS_SIGNALS = "SIGPIPE SIGUSR1 SIGUSR2 SIGCHLD SIGALRM SIGHUP SIGWINCH"
# Frames of these are the C library's way to a crash, not its cause.
RUNTIME_OBJECTS = ("libc.so", "libstdc++.so", "libgcc_s.so", "ld-linux", "libpthread.so",
                   "linux-vdso", "vgpreload_")


@dataclass
class Frame:
    thread: int
    crashing: bool
    level: int
    pc: str
    obj: str
    function: str

    def __str__(self):
        return f"#{self.level} {self.pc} {self.function} ({self.obj})"


@dataclass
class Run:
    """What one run of a program left: its exit code (negative: the signal
    that ended it), its output, and for a signal the stacks, or the reason
    there are none."""
    argv: list
    returncode: int
    output: str
    log: str
    folder: str
    timed_out: bool = False
    backtrace: str = ""
    frames: list = field(default_factory=list)
    no_backtrace: str = ""
    core: str = ""
    sanitizer_reports: list = field(default_factory=list)

    @property
    def signal(self):
        return -self.returncode if self.returncode < 0 else None

    def signal_name(self):
        try:
            return signal.Signals(self.signal).name
        except ValueError:
            return f"signal {self.signal}"

    def frames_in(self, modules):
        """The frames whose code lies in one of the module files."""
        return [f for f in self.frames if in_modules(f.obj, modules)]

    def crash_site(self, count=4):
        """The top frames of the thread that took the signal, from the first
        one outside the C and C++ runtime."""
        stack = [f for f in self.frames if f.crashing]
        first = next((i for i, f in enumerate(stack)
                      if not any(r in os.path.basename(f.obj) for r in RUNTIME_OBJECTS)), 0)
        return [f.function for f in stack[first:first + count]]


def in_modules(obj, modules):
    """Whether the object file a frame names is one of the modules: by path,
    or by file name (a report may name the file as loaded, through a link)."""
    return bool(obj) and any(os.path.realpath(obj) == os.path.realpath(m)
                             or os.path.basename(obj) == os.path.basename(m) for m in modules)


def core_pattern():
    try:
        with open("/proc/sys/kernel/core_pattern") as f:
            return f.read().strip()
    except OSError:
        return ""


def cores_go_to_a_pipe():
    return core_pattern().startswith("|")


def _unlimited_core():
    soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def _core_files(folder, pid, program):
    """Where the kernel (or valgrind, as vgcore.<pid>) wrote the core of pid."""
    pattern = core_pattern() or "core"
    try:
        with open("/proc/sys/kernel/core_uses_pid") as f:
            uses_pid = f.read().strip() == "1"
    except OSError:
        uses_pid = False
    if "%p" not in pattern and uses_pid:
        pattern += ".%p"
    name = (pattern.replace("%%", "\0").replace("%p", str(pid))
            .replace("%e", os.path.basename(program)[:15]))
    while "%" in name:  # any other specifier: whatever it stands for
        at = name.index("%")
        name = name[:at] + "*" + name[at + 2:]
    name = name.replace("\0", "%")
    found = glob.glob(os.path.join(folder, name))
    return found + glob.glob(os.path.join(folder, f"vgcore.{pid}"))


def _gdb_command(program):
    return ["gdb", "-batch", "-nx", "-ex", "set debuginfod enabled off", "-ex", "set pagination off",
            "-ex", "set print thread-events off", "-x", os.path.join(HERE, "gdb_frames.py")]


def _read_stacks(run, text):
    """Takes the frame lines out of gdb's output; the rest is the backtrace."""
    human = []
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] == "VTFRAME" and len(fields) == 7:
            run.frames.append(Frame(int(fields[1]), fields[2] == "1", int(fields[3]), fields[4],
                                    fields[5], fields[6]))
        elif fields[0] != "VTSIGNAL" and not line.startswith(("[New LWP", "warning: Section `.reg")):
            human.append(line)
    run.backtrace = "\n".join(human)


def _read_core(run, program, core, env):
    try:
        done = subprocess.run(_gdb_command(program) + ["-ex", "vt-frames", "-ex", "thread apply all bt",
                                                       program, core],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              env=env, timeout=GDB_TIMEOUT)
    except (OSError, subprocess.TimeoutExpired) as e:
        run.no_backtrace = f"gdb could not read the core {core}: {e}"
        return
    _read_stacks(run, done.stdout.decode("utf-8", "replace"))
    if not run.frames:
        run.no_backtrace = f"gdb found no stack in the core {core}:\n{run.backtrace[-2000:]}"


def _attach(program, pid, env, under_gdb):
    """The stacks of a process that ran out of time, read by attaching gdb to
    it (to the program gdb runs, when it runs under gdb)."""
    if under_gdb:
        children = subprocess.run(["pgrep", "-P", str(pid)], stdout=subprocess.PIPE).stdout.split()
        if not children:
            return "the program under gdb had ended"
        pid = int(children[0])
    try:
        done = subprocess.run(_gdb_command(program) + ["-p", str(pid), "-ex", "vt-frames",
                                                       "-ex", "thread apply all bt", program],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              env=env, timeout=GDB_TIMEOUT)
    except (OSError, subprocess.TimeoutExpired) as e:
        return f"gdb -p {pid}: {e}"
    return done.stdout.decode("utf-8", "replace")


def run_program(argv, env, folder, log_path, timeout, under_gdb=None, preload=None):
    """Runs argv (argv[0] one of the programs in /usr/lib/ardour7, or a tool
    such as valgrind in front of one; program names it) in folder, its output
    in log_path. Kills the process group at the time limit. preload (an
    asan_report.Preload) runs the program with AddressSanitizer's runtime;
    gdb itself always runs without it."""
    program = next((a for a in argv if a.startswith(ARDOUR_LIB + "/")), argv[0])
    if under_gdb is None:
        under_gdb = cores_go_to_a_pipe() and os.path.basename(argv[0]) != "valgrind"
    os.makedirs(folder, exist_ok=True)
    env = dict(env, **ARDOUR_ENV)
    for name in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
        env.pop(name, None)
    sanitizer = preload.environment(folder) if preload else {}
    command = argv
    if under_gdb:
        command = (_gdb_command(program) + ["-return-child-result", "-ex", f"handle {GDB_PASS_SIGNALS} nostop noprint pass"]
                   # The preload goes to the program alone, not to gdb nor to a shell.
                   + (["-ex", "set startup-with-shell off"] if sanitizer else [])
                   + [a for name, value in sanitizer.items() for a in ("-ex", f"set environment {name} {value}")]
                   + ["-ex", "run", "-ex", "vt-frames", "-ex", "thread apply all bt", "--args"] + argv)
    with open(log_path, "w+b") as log:
        if under_gdb:
            log.write(f"pattern {core_pattern()!r} sends cores to a program: running under gdb\n".encode())
            log.flush()
        proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                env=env if under_gdb else dict(env, **sanitizer), cwd=folder,
                                start_new_session=True, preexec_fn=_unlimited_core)
        stuck = None
        try:
            rc = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            stuck = _attach(program, proc.pid, env, under_gdb)
            os.killpg(proc.pid, signal.SIGKILL)
            rc = proc.wait()
        log.seek(0)
        output = log.read().decode("utf-8", "replace")
    run = Run(argv, rc, output, log_path, folder, timed_out=stuck is not None)
    if preload:
        run.sanitizer_reports = asan_report.read_reports(folder, log_path, output)
    if stuck is not None:
        _read_stacks(run, stuck)
        if not run.frames:
            run.no_backtrace = f"gdb could not attach to the process:\n{stuck[-2000:]}"
        with open(log_path + ".bt", "w") as f:
            f.write(run.backtrace)
        return run
    if under_gdb:
        _read_stacks(run, output)
        died = next((line for line in output.splitlines() if line.startswith("VTSIGNAL\t")), None)
        if died:
            run.returncode = -int(died.split("\t")[1])
            run.output = run.backtrace
        else:
            run.frames = []
            run.backtrace = ""
        return run
    if run.signal is None:
        return run
    cores = _core_files(folder, proc.pid, program)
    if not cores:
        pattern = core_pattern()
        where = (f"kernel.core_pattern is {pattern!r}, a pipe: the core went to that program"
                 if pattern.startswith("|") else
                 f"no core file in {folder} (kernel.core_pattern {pattern!r}, core size limit "
                 f"{resource.getrlimit(resource.RLIMIT_CORE)[1]})")
        run.no_backtrace = f"{os.path.basename(program)} died on {run.signal_name()}; {where}"
        return run
    run.core = cores[0]
    _read_core(run, program, cores[0], env)
    with open(log_path + ".bt", "w") as f:
        f.write(run.backtrace)
    return run
