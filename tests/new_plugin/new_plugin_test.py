#!/usr/bin/env python3
"""Tests of scripts/new-plugin.py.

    new_plugin_test.py <source tree> <scratch folder> Checks|Project

Checks (fast): every refusal gives a clear error and leaves nothing on disk;
what is given lands in the metadata; files named after the old identity are
renamed; an old name the table misses fails the run.
Project: a project made with new names and ids builds, its foundation, LV2
and CLAP tests pass (they load its bundles under the new names), and no old
name, id or URI is left anywhere in it.

The old identity is read from the source tree's metadata by the script's own
reader, not typed here, so a project made from a made project tests the same
way.
"""

import importlib.util
import secrets
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from types import SimpleNamespace

SOURCE = Path(sys.argv[1]).resolve()
SCRATCH = Path(sys.argv[2]).resolve()

# The script's file name has a hyphen, so it is loaded from its path.
script = importlib.util.spec_from_file_location("new_plugin", SOURCE / "scripts" / "new-plugin.py")
np = importlib.util.module_from_spec(script)
script.loader.exec_module(np)

OLD = np.read_identity(SOURCE)

TREE = "\n".join(np.tree_texts(SOURCE).values()).lower()


def new_brand():
    """A made-up word the tree does not hold (a new name must be new to it)."""
    while True:
        word = "".join(secrets.choice("bcdfghklmnprstvz") + secrets.choice("aeiou") for _ in range(4))
        if word not in TREE:
            return word


BRAND = new_brand()
GOOD = dict(name=f"{BRAND.capitalize()} tape echo", vendor=f"{BRAND.capitalize()} Audio",
            url=f"https://{BRAND}.example", email=f"help@{BRAND}.example", bundle_prefix=f"{BRAND}_tape",
            clap_id=None, lv2_uri=None, fx_plugin_cid=secrets.token_hex(16).upper(), fx_controller_cid=None,
            fxpp_plugin_cid=None, fxpp_controller_cid=secrets.token_hex(16))
DOMAIN = GOOD["url"].split("//")[1]
print("new identity:", GOOD, flush=True)


def options(**changes):
    return SimpleNamespace(**{**GOOD, **changes})


def quiet(_):
    pass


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
            ("name", "tape echo.", "ends with a dot"),
            ("name", "tape echo ", "white space"),
            ("vendor", " " + GOOD["vendor"], "white space"),
            ("name", "tape & echo", "metadata files cannot carry"),
            ("vendor", "Bright; wood", "metadata files cannot carry"),
            ("name", OLD.vendor + " echo", "holds the original's"),
            ("bundle_prefix", "delay", "already occurs in the tree"),
            ("vendor", "Delay", "already occurs in the tree"),
            ("url", "https://www.apple.com", "already occurs in the tree"),
            ("url", DOMAIN, "URL"),
            ("url", GOOD["url"] + "/", "URL"),
            ("url", GOOD["url"].upper(), "URL"),
            ("url", GOOD["url"] + ":8080", "URL"),
            ("email", "help." + DOMAIN, "e-mail"),
            ("bundle_prefix", "BwTape", "bundle prefix"),
            ("bundle_prefix", "1bw", "bundle prefix"),
            ("bundle_prefix", BRAND + "-tape", "bundle prefix"),
            ("bundle_prefix", "bw_", "bundle prefix"),
            ("fx_plugin_cid", GOOD["fx_plugin_cid"][:31], "not 32 hexadecimal digits"),
            ("fx_plugin_cid", GOOD["fx_plugin_cid"] + "0", "not 32 hexadecimal digits"),
            ("fx_controller_cid", "G" + GOOD["fx_plugin_cid"][1:], "not 32 hexadecimal digits"),
            ("fxpp_plugin_cid", "01234567-89AB-CDEF-0123-456789ABCDEF", "not 32 hexadecimal digits"),
            ("fxpp_plugin_cid", GOOD["fx_plugin_cid"].lower(), "must differ"),
            ("fxpp_plugin_cid", OLD.cids[("fxpp_delay", "plugin")], "original plug-in's"),
            ("clap_id", "delay", "CLAP id"),
            ("clap_id", "example.vendor", "CLAP id"),
            ("clap_id", "Example.Vendor.Echo", "CLAP id"),
            ("clap_id", "example..vendor.echo", "CLAP id"),
            ("clap_id", "example.vendor.echo!", "CLAP id"),
            ("lv2_uri", "urn:vendor:echo", "LV2 URI"),
            ("lv2_uri", GOOD["url"], "LV2 URI"),
            ("lv2_uri", GOOD["url"] + "/plugins/echo/", "LV2 URI"),
            ("lv2_uri", GOOD["url"] + "/plugins/tape echo", "LV2 URI"),
            ("lv2_uri", GOOD["url"] + "/plugins/<echo>", "LV2 URI"),
        ]
        for option, value, message in cases:
            with self.subTest(option=option, value=value):
                self.refused(options(**{option: value}), message)
                self.assertEqual(list(self.parent.iterdir()), [])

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
        self.assertEqual([p.name for p in existing.iterdir()], ["mine.txt"])
        self.assertEqual((existing / "mine.txt").read_text(), "kept")

    def test_an_old_name_the_table_misses_fails_with_its_file_and_leaves_nothing(self):
        # A copy of the tree with one more file naming the old vendor in a
        # form no rule rewrites (upper case), as a new metadata file would.
        src = self.parent / "src"
        src.mkdir()
        np.copy_tree(SOURCE, src)
        (src / "docs").mkdir(exist_ok=True)
        (src / "docs" / "planted.txt").write_text("\n\nMade by " + OLD.vendor.upper() + "\n")
        out = self.parent / "out"
        out.mkdir()
        with self.assertRaisesRegex(np.InputError, r"docs/planted\.txt:3: vendor"):
            np.generate(src, out / "new", options(), out=quiet)
        self.assertEqual(list(out.iterdir()), [])

    def test_given_clap_id_and_lv2_uri_land_in_the_metadata(self):
        clap_id, lv2_uri = f"org.{BRAND}.echo", f"https://lv2.{BRAND}.example/echo"
        lines = []
        np.generate(SOURCE, self.parent / "new", options(clap_id=clap_id, lv2_uri=lv2_uri), out=lines.append)
        tree = self.parent / "new"
        self.assertIn(f'#define VT_CLAP_PLUGIN_ID "{clap_id}"', (tree / np.CLAP_DESCRIPTOR).read_text())
        self.assertIn(f'#define VT_LV2_PLUGIN_URI "{lv2_uri}"', (tree / np.LV2_METADATA).read_text())
        made = np.read_identity(tree)
        self.assertEqual((made.clap_id, made.lv2_uri), (clap_id, lv2_uri))
        self.assertTrue(any(line.startswith("  LV2 URI definition:") for line in lines))

    def test_files_named_after_the_old_identity_are_renamed(self):
        # As a packaging file named after the package would be.
        src = self.parent / "src"
        src.mkdir()
        np.copy_tree(SOURCE, src)
        planted = src / "docs" / (OLD.prefix.replace("_", "-") + "-delay.notes")
        planted.parent.mkdir(exist_ok=True)
        planted.write_text(OLD.bundles["delay"] + "\n")
        lines = []
        new = np.generate(src, self.parent / "new", options(), out=lines.append)
        renamed = self.parent / "new" / "docs" / (new.prefix.replace("_", "-") + "-delay.notes")
        self.assertEqual(renamed.read_text(), new.bundles["delay"] + "\n")
        self.assertIn(f"  renamed docs/{planted.name} -> docs/{renamed.name}", lines)

    def test_the_command_line_reports_refusals_with_a_status(self):
        run = subprocess.run([sys.executable, str(SOURCE / "scripts" / "new-plugin.py"),
                              str(self.parent / "new"), "--name", "Echo", "--vendor", GOOD["vendor"],
                              "--url", GOOD["url"], "--email", GOOD["email"],
                              "--bundle-prefix", "bw", "--fx-plugin-cid", "xyz"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("fx_delay plugin class id 'xyz' is not 32 hexadecimal digits", run.stderr)
        self.assertEqual(list(self.parent.iterdir()), [])


def run(cmd, **kw):
    print("+", " ".join(str(c) for c in cmd), flush=True)
    subprocess.run([str(c) for c in cmd], check=True, **kw)


class Project(unittest.TestCase):
    def test_made_project_builds_passes_and_keeps_no_old_name(self):
        with tempfile.TemporaryDirectory(dir=SCRATCH) as tmp:
            tree, build = Path(tmp) / "made", Path(tmp) / "build"
            lines = []
            new = np.generate(SOURCE, tree, options(), out=lines.append)
            print("\n".join(lines))

            # What was asked is where the metadata says it.
            self.assertIn(f'#define VT_PRODUCT_VENDOR "{GOOD["vendor"]}"', (tree / np.PRODUCT_H).read_text())
            for edition, which, given in (("fx_delay", "plugin", GOOD["fx_plugin_cid"]),
                                          ("fxpp_delay", "controller", GOOD["fxpp_controller_cid"])):
                words = np.cid_forms(given.upper())["STEINBERG_UID words"]
                self.assertIn(f"#define VT_EDITION_{which.upper()}_CID STEINBERG_UID({words})",
                              (tree / "effects" / edition / "edition.h").read_text())
            self.assertEqual(new.bundles["delay"], GOOD["bundle_prefix"] + OLD.bundles["delay"][len(OLD.prefix):])
            self.assertEqual(new.clap_id, ".".join(reversed(DOMAIN.split("."))) + "." +
                             new.bundles["delay"].replace("_", "-"))
            self.assertEqual(new.lv2_uri, GOOD["url"] + "/plugins/" + new.bundles["delay"])
            made = np.read_identity(tree)
            made.parts = new.parts = {}
            self.assertEqual(made, new)
            license_lines = (tree / "LICENSE").read_text().splitlines()
            kept = [line for line in license_lines if np.license_keeps(line, OLD)]
            self.assertEqual(len(kept), 1)
            self.assertEqual(license_lines[license_lines.index(kept[0]) + 1],
                             f"Copyright (c) {np.datetime.date.today().year} {GOOD['vendor']}")
            self.assertTrue((tree / "README.md").read_text().startswith(f"# {GOOD['name']}\n"))

            # Anywhere: every file of the tree, text or not.
            self.assertEqual(np.find_leftovers(tree, OLD), [])

            run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                 "-DVT_DAW_TESTS=OFF", "-DVT_BUILD_BENCH=OFF"], stdout=subprocess.DEVNULL)
            run(["cmake", "--build", build, "-j8"], stdout=subprocess.DEVNULL)
            self.assertEqual(list(build.glob(f"{OLD.prefix}*")), [])
            for path in (f"{new.bundles['fx_delay']}.vst3/Contents/Resources/moduleinfo.json",
                         f"{new.bundles['fxpp_delay']}.vst3/Contents/Resources/moduleinfo.json",
                         f"{new.bundles['delay']}.lv2/manifest.ttl",
                         f"{new.bundles['delay']}.lv2/{new.bundles['delay']}.ttl",
                         f"{new.bundles['delay']}.clap"):
                self.assertTrue((build / path).exists(), path)
            # The descriptors written at build time name the new identity only.
            descriptors = [p for p in build.glob("*.*/**/*") if p.suffix in (".json", ".ttl")]
            self.assertEqual(len(descriptors), 4)
            for p in descriptors:
                text = p.read_bytes()
                for label, pattern in np.leftover_patterns(OLD):
                    self.assertIsNone(pattern.search(text), f"{p}: {label}")
            moduleinfo = (build / f"{new.bundles['fx_delay']}.vst3/Contents/Resources/moduleinfo.json").read_text()
            self.assertIn(GOOD["fx_plugin_cid"].upper(), moduleinfo)
            self.assertIn(new.lv2_uri, (build / f"{new.bundles['delay']}.lv2/manifest.ttl").read_text())

            # The project's own hosts load the bundles under their new names.
            for family in ("foundation", "lv2", "clap"):
                run(["ctest", "--test-dir", build / "tests" / family, "-j4", "--output-on-failure"])


if __name__ == "__main__":
    SCRATCH.mkdir(parents=True, exist_ok=True)
    unittest.main(argv=[sys.argv[0], sys.argv[3]], verbosity=2)
