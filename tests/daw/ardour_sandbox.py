"""A throw-away home for one Ardour 7 run, and the Ardour tools run in it.

Every check gets a folder of its own with its own HOME, XDG_CONFIG_HOME and
XDG_CACHE_HOME, so no user setting, cache or plug-in folder takes part. The
search path of the bundle's format (VST3 or LV2) holds a copy of the one
bundle under test and nothing else; the other paths are empty folders. Every
tool runs with a time limit, and its output is kept in a log file beside the
session.
"""
import os
import shutil
import signal
import subprocess
import time
import xml.sax.saxutils

HERE = os.path.dirname(os.path.abspath(__file__))
ARDOUR_LIB = "/usr/lib/ardour7"
SCANNER = os.path.join(ARDOUR_LIB, "ardour-vst3-scanner")
INSTALL_HINT = ("install Ardour 7 (Debian: apt-get install --no-install-recommends ardour), "
                "or configure with -DVT_DAW_TESTS=OFF to leave the DAW checks out")


class CheckFailure(Exception):
    pass


def find_tool(name):
    path = shutil.which(name) or shutil.which(name, path="/usr/bin:/usr/local/bin")
    if not path:
        raise CheckFailure(f"{name} not found: {INSTALL_HINT}")
    return path


def require_tools():
    """The tools the checks need; a missing one fails the check, it never skips it."""
    tools = {"lua": find_tool("ardour7-lua"), "new_session": find_tool("ardour7-new_session")}
    if not os.access(SCANNER, os.X_OK):
        raise CheckFailure(f"{SCANNER} not found: {INSTALL_HINT}")
    tools["scanner"] = SCANNER
    return tools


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
    def __init__(self, work_dir, bundle, plugin_format="vst3"):
        if not os.path.isdir(bundle):
            raise CheckFailure(f"bundle {bundle} does not exist: build the project first")
        self.tools = require_tools()
        self.format = plugin_format
        self.root = os.path.abspath(work_dir)
        shutil.rmtree(self.root, ignore_errors=True)
        for sub in ("home", "config/ardour7", "cache", "vst3", "lv2", "logs"):
            os.makedirs(os.path.join(self.root, sub))
        self.vst3_dir = os.path.join(self.root, "vst3")
        self.lv2_dir = os.path.join(self.root, "lv2")
        folder = self.lv2_dir if plugin_format == "lv2" else self.vst3_dir
        self.bundle = os.path.join(folder, os.path.basename(os.path.normpath(bundle)))
        copy_bundle(bundle, self.bundle)
        self._write_rc_config()
        self.env = self._environment()
        self._log_count = 0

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
            # Our own export format (float32, no normalisation) and preset.
            "ARDOUR_EXPORT_FORMATS_PATH": os.path.join(HERE, "export"),
            "LC_ALL": "C",
        })
        return env

    def run(self, what, argv, timeout, extra_env=None, cwd=None):
        """Runs argv; returns (exit code, combined output). Kills the whole
        process group when the time limit passes and reports that as a failure."""
        self._log_count += 1
        log_path = self.path("logs", f"{self._log_count:02d}-{what}.log")
        env = dict(self.env, **(extra_env or {}))
        with open(log_path, "w+b") as log:
            proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                    env=env, cwd=cwd or self.root, start_new_session=True)
            try:
                rc = proc.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
                raise CheckFailure(f"{what}: no result within {timeout} s (log: {log_path})")
            log.seek(0)
            output = log.read().decode("utf-8", "replace")
        return rc, output, log_path

    def scan(self, timeout=60):
        return self.run("scan", [self.tools["scanner"], "-v", "-f", self.bundle], timeout,
                        extra_env={"LD_LIBRARY_PATH": ARDOUR_LIB})

    def cache_files(self):
        folder = self.path("cache", "ardour7", "vst")
        if not os.path.isdir(folder):
            return []
        return sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".v3i"))

    def new_session(self, folder, name, rate=48000, master_channels=1, timeout=60, attempts=3):
        """Makes an empty session. The tool very rarely crashes before any
        plug-in is involved; only this step is retried."""
        argv = [self.tools["new_session"], "-m", str(master_channels), "-s", str(rate), folder, name]
        detail = ""
        for _ in range(attempts):
            shutil.rmtree(folder, ignore_errors=True)
            rc, output, log = self.run("new-session", argv, timeout)
            if rc == 0 and os.path.isfile(os.path.join(folder, name + ".ardour")):
                return
            detail = f"exit code {rc} (log: {log})"
        raise CheckFailure(f"ardour7-new_session failed {attempts} times: {detail}")

    def lua(self, what, script, config, timeout=120):
        """Runs a script from lua/ in ardour7-lua, with `CFG` set from config
        and lua/common.lua in front. Returns the output's `VT ...` report lines
        as lists of fields; a failing script is a failure of the check."""
        parts = [f"CFG = {lua_literal(config)}\n"]
        for name in ("common.lua", script):
            with open(os.path.join(HERE, "lua", name)) as f:
                parts.append(f.read())
        script_path = self.path("logs", f"{what}.lua")
        with open(script_path, "w") as f:
            f.write("\n".join(parts))
        rc, output, log = self.run(what, [self.tools["lua"], script_path], timeout)
        report = [line.split("\t")[1:] for line in output.splitlines() if line.startswith("VT\t")]
        if rc != 0 or not any(r and r[0] == "done" for r in report):
            tail = "\n".join(output.splitlines()[-15:])
            raise CheckFailure(f"{what}: ardour7-lua exit code {rc}, script did not finish "
                               f"(log: {log}):\n{tail}")
        complaints = plugin_complaints(output)
        if complaints:
            raise CheckFailure(f"{what}: Ardour reported trouble with the plug-in (log: {log}):\n"
                               + "\n".join(complaints))
        return report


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
