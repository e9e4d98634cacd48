#!/usr/bin/env python3
"""Tests of scripts/new-plugin.py.

    new_plugin_test.py <source tree> <scratch folder> Checks|Project

Checks (fast): every refusal gives a clear error and leaves nothing on disk;
the names that are no longer refused are made; what is given lands in
plugin.json, the changelog, LICENSE and the prose; an old name left in a
copy fails the run.
Project: docs/own-plugin.md's command with names other than its example;
then in the made project, as made and after each of an author's first three
changes (the range and default in parameters.json alone, a second row the
core ignores, a second row the core uses with the edits docs/add-a-parameter.md
names), the whole non-DAW suite and the "Try it without installing" steps;
a project made stereo by "channels": 2 in its plugin.json alone (its
modules as vt-info reads them, and its suite); and a project of the one
edition --edition fx makes, as made. VT_JOBS sets
the parallel jobs of its builds and suites.

The old identity is read from the source tree's plugin.json, not typed here,
so a project made from a made project tests the same way.
"""

import array
import importlib.util
import json
import os
import re
import secrets
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path
from types import SimpleNamespace

SOURCE = Path(sys.argv[1]).resolve()
SCRATCH = Path(sys.argv[2]).resolve()

# The script's file name has a hyphen, so it is loaded from its path.
script = importlib.util.spec_from_file_location("new_plugin", SOURCE / "scripts" / "new-plugin.py")
np = importlib.util.module_from_spec(script)
script.loader.exec_module(np)

OLD = json.loads((SOURCE / "plugin.json").read_text(encoding="utf-8"))
CID = secrets.token_hex(16).upper()
# Two identities that share no string: the first that holds none of the
# source's own strings is the one made here (a tree made with the first
# tests with the second).
IDENTITIES = [dict(name="Tapewise echo", vendor="Tapewise Audio", url="https://tapewise.example",
                   email="help@tapewise.example", description="A tape-style echo."),
              dict(name="Brightwater chorus", vendor="Fenlight Sound", url="https://fenlight.example",
                   email="desk@fenlight.example", description="A slow chorus.")]
GOOD = dict(next(i for i in IDENTITIES if not any(o.lower() in v.lower() for v in i.values()
                                                  for o in np.old_strings(OLD).values())),
            version="0.1.0", bundle_prefix=None, edition=None, clap_id=None, lv2_uri=None, fx_plugin_cid=CID,
            fx_controller_cid=None, fxpp_plugin_cid=None, fxpp_controller_cid=None)
PREFIX = GOOD["name"].lower().replace(" ", "_")


def options(**changes):
    return SimpleNamespace(**{**GOOD, **changes})


def quiet(_):
    pass


def copy_source(dst):
    for rel in np.source_files(SOURCE):
        (dst / rel).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(SOURCE / rel, dst / rel)


class Checks(unittest.TestCase):
    def setUp(self):
        self.parent = Path(tempfile.mkdtemp(dir=SCRATCH))

    def tearDown(self):
        shutil.rmtree(self.parent)

    def refused(self, args, message, target="new", src=SOURCE):
        with self.assertRaisesRegex(np.InputError, message):
            np.generate(src, self.parent / target, args, out=quiet)

    def test_bad_values_are_refused_and_nothing_is_written(self):
        cases = [
            # (option, value, what the error says)
            ("name", "", "product name is empty"),
            ("vendor", "", "vendor is empty"),
            ("name", "CON", "reserves for a device"),
            ("name", "aux.txt", "reserves for a device"),
            ("vendor", "Com1", "reserves for a device"),
            ("name", "tape: echo", "not allowed in a file name"),
            ("name", "tape/echo", "not allowed in a file name"),
            ("name", "tape*echo", "not allowed in a file name"),
            ("name", "tape\techo", "not allowed in a file name"),
            ("name", 'tape "echo"', "not allowed in a file name"),
            ("name", "tape echo.", "ends with a dot"),
            ("name", "tape echo ", "white space"),
            ("vendor", " Tapewise", "white space"),
            ("name", "---", "bundle prefix"),
            ("vendor", OLD["vendor"] + " Audio", "holds the original's vendor"),
            ("name", "My " + OLD["name"], "holds the original's (fx_delay product name|package|bundle)"),
            ("bundle_prefix", OLD["bundle"], "holds the original's (bundle|package)"),
            ("url", OLD["url"], "holds the original's URL"),
            ("clap_id", OLD["clapId"], "holds the original's CLAP id"),
            ("url", "tapewise.example", "URL"),
            ("url", GOOD["url"] + "/", "URL"),
            ("url", GOOD["url"].upper(), "URL"),
            ("url", GOOD["url"] + ":8080", "URL"),
            ("email", "help.tapewise.example", "e-mail"),
            ("version", "1.2", "version"),
            ("version", "1.2.3.4.5", "version"),
            ("version", "0.1-beta", "version"),
            ("description", "", "description"),
            ("description", "two\nlines", "description"),
            ("bundle_prefix", "BwTape", "bundle prefix"),
            ("bundle_prefix", "1bw", "bundle prefix"),
            ("bundle_prefix", "bw-tape", "bundle prefix"),
            ("bundle_prefix", "bw_", "bundle prefix"),
            ("fx_plugin_cid", CID[:31], "not of the form 32 hexadecimal digits"),
            ("fx_plugin_cid", CID + "0", "not of the form 32 hexadecimal digits"),
            ("fx_controller_cid", "G" + CID[1:], "not of the form 32 hexadecimal digits"),
        ] + [
            # The object-wrapper edition's, where the tree has it.
            ("fxpp_plugin_cid", "01234567-89AB-CDEF-0123-456789ABCDEF", "not of the form 32 hexadecimal"),
            ("fxpp_plugin_cid", CID.lower(), "must differ"),
            ("fxpp_plugin_cid", OLD["editions"].get("fxpp_delay", {}).get("vst3ComponentId"), "original's fxpp_delay component id"),
        ] * ("fxpp_delay" in OLD["editions"]) + [
            ("clap_id", "delay", "CLAP id"),
            ("clap_id", "example.vendor", "CLAP id"),
            ("clap_id", "Example.Vendor.Echo", "CLAP id"),
            ("clap_id", "example..vendor.echo", "CLAP id"),
            ("lv2_uri", "urn:vendor:echo", "LV2 URI"),
            ("lv2_uri", GOOD["url"], "LV2 URI"),
            ("lv2_uri", GOOD["url"] + "/plugins/echo/", "LV2 URI"),
            ("lv2_uri", GOOD["url"] + "/plugins/tape echo", "LV2 URI"),
        ]
        for option, value, message in cases:
            with self.subTest(option=option, value=value):
                self.refused(options(**{option: value}), message)
                self.assertEqual(list(self.parent.iterdir()), [])

    def test_names_the_tree_holds_elsewhere_are_accepted(self):
        # Words that occur in the tree's code, docs or binaries, but are none
        # of the old identity's own strings.
        cases = [("name", "Echo", "name", "Echo"), ("name", "Tape Delay", "bundle", "tape_delay"),
                 ("vendor", "Audio", "vendor", "Audio"), ("bundle_prefix", "bw", "bundle", "bw")]
        for option, value, key, want in cases:
            with self.subTest(option=option, value=value):
                target = self.parent / f"made-{option}"
                np.generate(SOURCE, target, options(**{option: value}), out=quiet)
                self.assertEqual(json.loads((target / "plugin.json").read_text())[key], want)
                self.assertEqual(np.leftovers(target, OLD), [])
                shutil.rmtree(target)

    def test_a_project_made_with_an_example_name_is_copied_in_turn(self):
        # This script and its tests name the example identities: in a project
        # made with one of them those lines hold its own name, and are no
        # leftovers when it is copied again.
        made, again = self.parent / "made", self.parent / "again"
        np.generate(SOURCE, made, options(fx_plugin_cid=None), out=quiet)
        first = json.loads((made / "plugin.json").read_text())
        np.generate(made, again, options(name="Quarry reverb", vendor="Slate Works", url="https://slateworks.example",
                                         email="ask@slateworks.example", fx_plugin_cid=None), out=quiet)
        self.assertEqual(np.leftovers(again, first), [])
        self.assertEqual(json.loads((again / "plugin.json").read_text())["bundle"], "quarry_reverb")

    def test_one_edition_leaves_the_other_out_of_files_builds_and_identity(self):
        target = self.parent / "one"
        lines = []
        np.generate(SOURCE, target, options(edition="fx"), out=lines.append)
        made = json.loads((target / "plugin.json").read_text())
        self.assertEqual(list(made["editions"]), ["fx_delay"])
        self.assertFalse((target / "effects" / "fxpp_delay").exists())
        # No build file names the object-wrapper edition, its core or bundle.
        named = [p.relative_to(target).as_posix() for p in target.rglob("*")
                 if (p.name == "CMakeLists.txt" or p.suffix == ".cmake") and "fxpp" in p.read_text()]
        self.assertEqual(named, [])
        self.assertEqual(np.leftovers(target, OLD), [])
        self.refused(options(edition="fx", fxpp_plugin_cid=CID[::-1]), "--fxpp-plugin-cid: the project has no "
                     "such edition", target="two")

    def test_target_folder_names_and_existing_folders(self):
        for target in ("NUL", "echo.", "a|b"):
            with self.subTest(target=target):
                self.refused(options(), "target folder name", target=target)
                self.assertEqual(list(self.parent.iterdir()), [])
        self.refused(options(), "inside the tree", target=SOURCE / "effects" / "new")
        self.assertFalse((SOURCE / "effects" / "new").exists())
        existing = self.parent / "new"
        existing.mkdir()
        (existing / "mine.txt").write_text("kept")
        self.refused(options(), "exists")
        self.assertEqual([p.name for p in self.parent.iterdir()], ["new"])
        self.assertEqual((existing / "mine.txt").read_text(), "kept")

    def test_an_old_name_left_in_a_text_file_fails_with_its_line_and_leaves_nothing(self):
        # A source file naming the old vendor (in capitals): only plugin.json
        # and the prose may name the plug-in. The same name in a binary file is
        # no text and passes.
        src = self.parent / "src"
        copy_source(src)
        (src / "effects" / "planted.h").write_text("\n\n// Made by " + OLD["vendor"].upper() + "\n")
        (src / "effects" / "planted.bin").write_bytes(b"\0" + OLD["vendor"].encode())
        out = self.parent / "out"
        out.mkdir()
        with self.assertRaisesRegex(np.InputError, r"(?m)effects/planted\.h:3: vendor$"):
            np.generate(src, out / "new", options(), out=quiet)
        self.assertEqual(list(out.iterdir()), [])

    def test_what_is_given_and_derived_lands_in_the_identity_and_the_texts(self):
        clap_id, lv2_uri = f"org.{PREFIX.replace('_', '.')}", f"https://lv2.{GOOD['url'][8:]}/{PREFIX}"
        src = self.parent / "src"
        copy_source(src)
        planted = src / "docs" / (OLD["editions"]["fx_delay"]["bundle"] + ".notes")
        planted.write_text("notes\n")
        lines = []
        both = "fxpp_delay" in OLD["editions"]
        np.generate(src, self.parent / "new", options(clap_id=clap_id, lv2_uri=lv2_uri, version="2.0.1",
                                                       fxpp_controller_cid=CID[::-1].lower() if both else None),
                    out=lines.append)
        tree = self.parent / "new"
        made = json.loads((tree / "plugin.json").read_text())
        self.assertEqual({k: made[k] for k in ("name", "vendor", "url", "email", "description", "version",
                                               "clapId", "lv2Uri", "bundle", "package", "license")},
                         {**{k: GOOD[k] for k in ("name", "vendor", "url", "email", "description")},
                          "version": "2.0.1", "clapId": clap_id, "lv2Uri": lv2_uri, "bundle": PREFIX,
                          "package": PREFIX.replace("_", "-"), "license": OLD["license"]})
        editions = made["editions"]
        self.assertEqual([e["bundle"] for e in editions.values()], [f"{PREFIX}_{c.split('_')[0]}" for c in OLD["editions"]])
        self.assertEqual(editions["fx_delay"]["vst3ComponentId"], CID)
        if both:
            self.assertEqual(editions["fxpp_delay"]["vst3ControllerId"], CID[::-1])
        self.assertTrue(all(re.fullmatch("[0-9A-F]{32}", e[k]) for e in editions.values()
                            for k in ("vst3ComponentId", "vst3ControllerId")))
        self.assertTrue((tree / "docs" / f"{PREFIX}_fx.notes").exists())
        self.assertIn(f"  renamed docs/{planted.name} -> docs/{PREFIX}_fx.notes", lines)
        self.assertFalse((tree / "tests/descriptors/shipped").exists())
        changelog = (tree / "cmake/package/changelog.in").read_text()
        self.assertEqual(changelog.count(" -- "), 1)
        self.assertTrue(changelog.startswith("@VT_PACKAGE_NAME@ (@PROJECT_VERSION@) unstable"))
        def holders(tree):
            return [line for line in (tree / "LICENSE").read_text().splitlines() if line.startswith("Copyright (c)")]
        # Every notice of the source stays, the new holder's line after them.
        self.assertEqual(holders(tree)[:-1], holders(src))
        self.assertTrue(holders(tree)[-1].endswith(" " + GOOD["vendor"]))
        readme = (tree / "README.md").read_text()
        self.assertTrue(readme.startswith(f"# {GOOD['name']}\n"))
        self.assertNotIn(OLD["name"].split()[0], readme)   # the hints for a host's search field
        self.assertIn("git: not found", lines[-1]) if not shutil.which("git") else \
            self.assertEqual(subprocess.run(["git", "-C", tree, "rev-list", "--count", "HEAD"], check=True,
                                            capture_output=True, text=True).stdout.strip(), "1")

    def test_without_git_the_tree_is_made_and_says_it_is_no_repository(self):
        which = np.shutil.which
        np.shutil.which = lambda name: None if name == "git" else which(name)
        try:
            lines = []
            np.generate(SOURCE, self.parent / "new", options(), out=lines.append)
        finally:
            np.shutil.which = which
        self.assertIn("git: not found", lines[-1])
        self.assertFalse((self.parent / "new" / ".git").exists())
        self.assertTrue((self.parent / "new" / "plugin.json").exists())

    def test_the_command_line_reports_refusals_with_a_status(self):
        run = subprocess.run([sys.executable, str(SOURCE / "scripts" / "new-plugin.py"),
                              str(self.parent / "new"), "--name", "Echo", "--vendor", "Audio",
                              "--url", GOOD["url"], "--email", GOOD["email"],
                              "--bundle-prefix", "bw", "--fx-plugin-cid", "xyz"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("fx_delay plugin class id 'xyz' is not of the form 32 hexadecimal digits", run.stderr)
        self.assertEqual(list(self.parent.iterdir()), [])


def run(cmd, **kw):
    print("+", " ".join(str(c) for c in cmd), flush=True)
    return subprocess.run([str(c) for c in cmd], check=True, **kw)


def sh_blocks(page, section):
    """The ```sh blocks of a page's section (its heading starts with section)."""
    text = page.read_text(encoding="utf-8")
    part = re.search(rf"^## {re.escape(section)}.*?(?=^## |\Z)", text, re.M | re.S).group(0)
    return re.findall(r"^```sh\n(.*?)^```", part, re.M | re.S)


# An author's first three changes, each on the last: the delay row's range and
# default; a second row the core ignores; that row replaced by one the core
# uses ("Mix"), with the core edits docs/add-a-parameter.md names, as the patch
# beside it. Each: (what, change, lv2apply's controls, {sample: 16-bit value}),
# at delays whose milliseconds give a whole number of samples at 48 kHz.
IGNORED = dict(id="0x5A3C0E11", symbol="tone", name="Tone", unit="Hz", minimum=20, maximum=9000, default=8000,
               mapping="linear", text="hundredths", comment="A tone control the core does not read.")
MIX = dict(id="0x4D1C5E02", symbol="mix", name="Mix", unit="%", minimum=0, maximum=100, default=100,
           mapping="linear", text="hundredths", comment="The share of the delayed signal in the output.")
MIX_PATCH = Path("docs/mix-example.patch")


def longer_range(table):
    table["parameters"][0].update(maximum=2500, default=120)


def second_row(row):
    def change(table):
        table["parameters"][1:] = [row]
    return change


CHANGES = [
    ("as made", None, dict(delay=250), {250 * 48: 32767}),
    ("range 0..2500 ms, default 120", longer_range, dict(delay=2000), {2000 * 48: 32767}),
    ("a second row the core ignores", second_row(IGNORED), dict(delay=250, tone=440), {250 * 48: 32767}),
    ("a second row the core uses", second_row(MIX), dict(delay=250, mix=50), {0: 16384, 250 * 48: 16384}),
]


class Project(unittest.TestCase):
    """docs/own-plugin.md's command, with names other than its example; then
    in the made project, as made and after each change: the whole suite but
    the DAW checks, unchanged, and the staged bundle through lilv as
    docs/try-without-installing.md shows. One build folder for all four."""

    def test_a_made_project_passes_its_suite_as_made_and_through_three_changes(self):
        jobs = os.environ.get("VT_JOBS") or str(os.cpu_count())
        with tempfile.TemporaryDirectory(dir=SCRATCH) as tmp:
            tmp = Path(tmp)
            tree = self.make(tmp)
            build, prefix = tmp / "build", tmp / "prefix"
            ident = json.loads((tree / "plugin.json").read_text())
            run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DVT_WEB=ON",
                 "-DVT_DAW_TESTS=OFF", "-DVT_BUILD_BENCH=OFF"], stdout=subprocess.DEVNULL)
            table_file = tree / "parameters.json"
            for what, change, controls, heard in CHANGES:
                with self.subTest(what):
                    if change:
                        table = json.loads(table_file.read_text())
                        change(table)
                        table_file.write_text(json.dumps(table, indent=2) + "\n")
                    if change and any(r["symbol"] == "mix" for r in table["parameters"]):
                        run(["git", "apply", MIX_PATCH] if (tree / ".git").exists() else
                            ["patch", "-p1", "-i", MIX_PATCH], cwd=tree)
                    run(["cmake", "--build", build, "-j", jobs], stdout=subprocess.DEVNULL)
                    self.prose_follows(tree, build)
                    shutil.rmtree(prefix, ignore_errors=True)
                    self.try_without_installing(tree, build, prefix, ident, controls, heard)
                    self.suite_passes(build, jobs, what)

    def suite_passes(self, build, jobs, what):
        # The generator's own project test is this one: it is not run again inside.
        suite = subprocess.run(["ctest", "--test-dir", build, "-j", jobs, "-LE", "daw",
                                "-E", "^NewPlugin[.]Project$", "--output-on-failure"],
                               capture_output=True, text=True, env=dict(os.environ, VT_JOBS=jobs))
        failed = suite.stdout[suite.stdout.rfind("tests passed"):]
        self.assertEqual(suite.returncode, 0, f"{what}:\n{suite.stdout[-6000:]}\n{failed}")

    def prose_follows(self, tree, build):
        """Every range and default the pages state, and the package's
        description, are the table's (cmake/table_prose.cmake)."""
        rows = {r["symbol"]: r for r in json.loads((tree / "parameters.json").read_text())["parameters"]}
        texts = {"range": lambda r: f"{r['minimum']} to {r['maximum']} {r['unit']}", "default": lambda r: f"{r['default']}"}
        pages = [tree / "README.md", tree / "formats/web/README.md"] + sorted((tree / "docs").glob("*.md"))
        spans = [(page, m) for page in pages for m in re.finditer(r"<!--(\w+) (range|default)-->([^<`]*)<!--/-->",
                                                                   page.read_text())]
        self.assertGreaterEqual(len(spans), 6)
        for page, m in spans:
            symbol, what, text = m.groups()
            self.assertEqual(text, texts[what](rows[symbol]), f"{page.relative_to(tree)}: {m.group(0)}")
        self.assertIn(f"delayed by {texts['range'](rows['delay'])},", (build / "prose/description.txt").read_text())

    def test_a_made_project_goes_stereo_by_its_plugin_json_alone(self):
        """"channels": 2 in plugin.json and nothing else: the build makes it
        stereo in every format, as vt-info reads the modules, the CLAP feature
        follows, and a host plays it in stereo: lv2apply, each channel through
        its own line. The made project's own suite is the mono plug-in's (its
        tests hold one channel each way), so it is not run here."""
        jobs = os.environ.get("VT_JOBS") or str(os.cpu_count())
        with tempfile.TemporaryDirectory(dir=SCRATCH) as tmp:
            tmp = Path(tmp)
            tree = self.make(tmp)
            identity_file = tree / "plugin.json"
            ident = json.loads(identity_file.read_text())
            identity_file.write_text(json.dumps(dict(ident, channels=2), indent=2, ensure_ascii=False) + "\n")
            build = tmp / "build"
            run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DVT_WEB=ON",
                 "-DVT_DAW_TESTS=OFF", "-DVT_BUILD_BENCH=OFF"], stdout=subprocess.DEVNULL)
            run(["cmake", "--build", build, "-j", jobs], stdout=subprocess.DEVNULL)
            self.assertIn("#define VT_PLUGIN_CHANNELS 2", (build / "metadata/vt_metadata/product.h").read_text())
            modules = sorted(build.glob(ident["bundle"] + "_*.vst3")) + [build / (ident["bundle"] + ".clap"),
                                                                          build / (ident["bundle"] + ".lv2")]
            report = run([build / "vt-info", *modules], capture_output=True, text=True).stdout
            features = re.search(r"^  features (.*)$", report, re.M).group(1).split()
            self.assertIn('"stereo"', features, report)
            self.assertNotIn('"mono"', features, report)
            channels = re.findall(r"^  channels in=(\d+) out=(\d+)$", report, re.M)
            self.assertEqual(len(channels), len(modules), report)
            self.assertEqual(channels, [("2", "2")] * len(modules), report)
            # An impulse on the left at 0 and on the right at 100, delayed by
            # 250 ms: each channel's own line moves its own impulse alone.
            impulse, delayed = tmp / "impulse.wav", tmp / "delayed.wav"
            with wave.open(str(impulse), "wb") as w:
                w.setnchannels(2)
                w.setsampwidth(2)
                w.setframerate(48000)
                frames = bytearray(4 * 48000)
                frames[0:2] = frames[4 * 100 + 2:4 * 100 + 4] = b"\xff\x7f"
                w.writeframes(bytes(frames))
            lv2 = tmp / "lv2"
            lv2.mkdir()
            (lv2 / (ident["bundle"] + ".lv2")).symlink_to(build / (ident["bundle"] + ".lv2"))
            run(["lv2apply", "-c", "delay", "250", "-i", impulse, "-o", delayed, ident["lv2Uri"]],
                env=dict(os.environ, LV2_PATH=str(lv2)), stdout=subprocess.DEVNULL)
            with wave.open(str(delayed)) as w:
                self.assertEqual(w.getnchannels(), 2)
                samples = array.array("h", w.readframes(w.getnframes()))
            for channel, start in ((0, 0), (1, 100)):
                heard = [i for i in range(len(samples) // 2) if abs(samples[2 * i + channel]) > 100]
                self.assertEqual(heard, [start + 12000], f"channel {channel}")

    def test_a_project_of_one_edition_passes_its_suite(self):
        jobs = os.environ.get("VT_JOBS") or str(os.cpu_count())
        with tempfile.TemporaryDirectory(dir=SCRATCH) as tmp:
            tmp = Path(tmp)
            tree = self.make(tmp, "--edition", "fx")
            build, prefix = tmp / "build", tmp / "prefix"
            ident = json.loads((tree / "plugin.json").read_text())
            self.assertEqual(len(ident["editions"]), 1)
            run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DVT_WEB=ON",
                 "-DVT_DAW_TESTS=OFF", "-DVT_BUILD_BENCH=ON"], stdout=subprocess.DEVNULL)
            run(["cmake", "--build", build, "-j", jobs], stdout=subprocess.DEVNULL)
            self.assertEqual(sorted(p.name for p in build.glob(ident["bundle"] + "_*.vst3")),
                             [e["bundle"] + ".vst3" for e in ident["editions"].values()])
            what, _, controls, heard = CHANGES[0]
            self.try_without_installing(tree, build, prefix, ident, controls, heard)
            self.suite_passes(build, jobs, "one edition, " + what)

    def make(self, tmp, *options):
        """The page's command, from a folder holding the script (so that its
        ../<folder> lands in the scratch folder), with other names and the
        options given."""
        here = tmp / "here"
        here.mkdir()
        (here / "scripts").symlink_to(SOURCE / "scripts")
        command = shlex.split(sh_blocks(SOURCE / "docs" / "own-plugin.md", "1.")[0].replace("\\\n", " "))
        docs_name = command[command.index("--name") + 1]
        other = next(i for i in IDENTITIES if i["name"] != docs_name and
                     not any(o.lower() in v.lower() for v in i.values() for o in np.old_strings(OLD).values()))
        for option in ("name", "vendor", "url", "email", "description"):
            command[command.index(f"--{option}") + 1] = other[option]
        folder = other["name"].lower().replace(" ", "-")
        command[1] = f"../{folder}"
        made = run(command + list(options), cwd=here, capture_output=True, text=True)
        print(made.stdout)
        self.assertIn("git: a new repository" if shutil.which("git") else "git: not found", made.stdout)
        tree = tmp / folder
        self.assertEqual(json.loads((tree / "plugin.json").read_text())["name"], other["name"])
        self.assertEqual(np.leftovers(tree, OLD), [])
        return tree

    def try_without_installing(self, tree, build, prefix, ident, controls, heard):
        """The page's staged install and its lilv steps, as the made project's
        page writes them, with a delay and controls of the change's own."""
        page = tree / "docs" / "try-without-installing.md"
        install = [line for line in sh_blocks(page, "1.")[0].splitlines() if line.startswith("cmake --install")]
        self.assertEqual(len(install), 1)
        steps = [install[0].replace("build/release", str(build))]
        steps += [line for block in sh_blocks(page, "2.") for line in block.splitlines() if line.strip()]
        seconds = controls["delay"] // 1000 + 1   # the page's one-second impulse file, longer where needed
        outputs = []
        for step in steps:
            step = step.replace("<prefix>", str(prefix)).replace("bytes(2 * 47999)", f"bytes(2 * {48000 * seconds - 1})")
            step = step.replace("-c delay 250", " ".join(f"-c {k} {v}" for k, v in controls.items()))
            done = run(["bash", "-ec", step], cwd=tree, capture_output=True, text=True)
            if "lv2ls" in step or "lv2info" in step or "lv2apply" in step:
                self.assertEqual(done.stderr, "", step)
            outputs.append(done.stdout)
        self.assertIn(ident["lv2Uri"], outputs[1])
        self.assertIn(ident["name"], outputs[2])
        # lv2info lists each row's port with the table's range and default.
        for row in json.loads((tree / "parameters.json").read_text())["parameters"]:
            port = re.search(rf"Symbol:\s+{row['symbol']}\n(.*?)(?:\n\s*Port |\Z)", outputs[2], re.S)
            self.assertIsNotNone(port, row["symbol"])
            for key in ("minimum", "maximum", "default"):
                value = re.search(rf"{key.capitalize()}:\s+(\S+)", port.group(1))
                self.assertEqual(float(value.group(1)), row[key], f"{row['symbol']} {key}")
        with wave.open(str(prefix / "delayed.wav")) as w:
            samples = array.array("h", w.readframes(w.getnframes()))
        found = {i: v for i, v in enumerate(samples) if v}
        self.assertEqual(found.keys(), heard.keys(), controls)
        for i, want in heard.items():
            self.assertLessEqual(abs(found[i] - want), 1, f"sample {i} with {controls}")
        if len(heard) == 1:
            self.assertEqual(outputs[-1].strip(), f"impulse at sample {next(iter(heard))}")


if __name__ == "__main__":
    SCRATCH.mkdir(parents=True, exist_ok=True)
    unittest.main(argv=[sys.argv[0], sys.argv[3]], verbosity=2)
