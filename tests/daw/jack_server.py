"""A JACK server of its own for one run: Debian's jackd2 with the dummy
driver (no sound card), real-time scheduling, a name no other run uses.

The dummy driver wakes once per period from a timer, as a sound card's
interrupt would, and counts an xrun when its clients have not finished the
cycle before the next one begins; JACK's DSP load is the share of the period
its clients took. Ardour on the JACK backend shows both as its own."""
import os
import shutil
import subprocess
import time

from ardour_sandbox import CheckFailure

PRIORITY = 70
XRUN_LINE = "XRun"


class JackServer:
    def __init__(self, log_path, rate, period, name=None):
        if not shutil.which("jackd"):
            raise CheckFailure("jackd not found: scripts/install-deps.sh installs jackd2")
        self.name = name or f"vt-{os.getpid()}"
        self.log_path = log_path
        self.argv = ["jackd", "-n", self.name, "-R", "-P", str(PRIORITY), "-d", "dummy",
                     "-r", str(rate), "-p", str(period)]
        self.proc = None

    def env(self, env):
        """env with the server's name, for its clients."""
        return dict(env, JACK_DEFAULT_SERVER=self.name, JACK_NO_AUDIO_RESERVATION="1", JACK_NO_START_SERVER="1")

    def __enter__(self):
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(self.argv, stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT, env=self.env(os.environ), start_new_session=True)
        for _ in range(100):
            if self.proc.poll() is not None:
                raise CheckFailure(f"jackd exited with {self.proc.returncode} (log: {self.log_path})")
            probe = subprocess.run(["jack_lsp"], env=self.env(os.environ), capture_output=True, text=True)
            if "system:playback_1" in probe.stdout:
                return self
            time.sleep(0.1)
        raise CheckFailure(f"jackd did not start within 10 s (log: {self.log_path})")

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        return False

    def xruns_logged(self):
        """The xruns the server itself logged so far."""
        with open(self.log_path, errors="replace") as f:
            return sum(1 for line in f if XRUN_LINE in line)
