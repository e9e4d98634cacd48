#!/usr/bin/env python3
"""Makes a new plug-in project from this one, with an identity of its own
(scripts/new-plugin.py --help for the options).

The tree (its git-tracked files, or without its build folders where it is no
git checkout) is copied into TARGET, a folder that must not exist yet. The
build reads every name and id from plugin.json, so the copy gets a new
plugin.json; the prose that names the plug-in (the *.md pages) is rewritten
from the old identity to the new one, the changelog starts again at the new
version, and LICENSE gets the new holder's line beside the kept one. The copy
is made in a hidden folder beside TARGET and moved into place only when no
text file of it holds an old name (this script and its tests aside: their
example names may be the old project's own); any failure leaves nothing
behind.
"""

import argparse
import datetime
import email.utils
import json
import os
import re
import secrets
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE_ROOT = Path(__file__).resolve().parent.parent
IDENTITY = Path("plugin.json")
LICENSE = Path("LICENSE")
CHANGELOG = Path("cmake/package/changelog.in")
# Saved from the original's build, for its byte-for-byte check; a new plug-in saves its own.
SAVED_DESCRIPTORS = Path("tests/descriptors/shipped")
# This script and its tests name example identities, the docs' own among them, which a
# project made with those names holds as its own: they are no leftovers of the old one.
EXAMPLES = (Path("scripts/new-plugin.py"), Path("tests/new_plugin"))


# What the object-wrapper edition alone brings, for a project of the
# plain-glue edition alone (--edition fx): files left out, CMake targets whose
# commands go and whose names leave every list, and the C++ that names it by
# its place among the editions, each edit (file, pattern, replacement) of
# which must match once. (The plain-glue core stays in every project: the
# LV2, CLAP and browser builds run on it; so there is no --edition fxpp.)
DROPPED = "fxpp_delay"
DROPPED_FILES = ("effects/fxpp_delay", "tests/dsp/effect_driver_fxpp.cpp", "tests/dsp/delay_line_object_test.cpp",
                 "tests/dsp/editions_match_test.cpp", "bench/delay_bench_fxpp.cpp")
DROPPED_TARGETS = ("vt_vst3_fxpp_delay", "vt_effect_fxpp_delay", "vt_dsp_tests_fxpp", "vt_bench_fxpp",
                   "vt_names_vst3_fxpp_delay")
DROPPED_SOURCE_EDITS = [
    ("tests/component/component_fixture.h", r", identityEditions\[1\]\.bundle", ""),
    ("tests/controller/controller_fixture.h", r", identityEditions\[1\]\.bundle", ""),
    ("tests/controller/controller_fixture.h",
     r"strcmp\(bundle, kEditions\[0\]\.bundle\) == 0 \? kEditions\[0\] : kEditions\[1\]", "(void)bundle, kEditions[0]"),
    ("tests/controller/tchartod_export_test.cpp",
     r"TEST\(TCharToDExport, ObjectWrapperEditionOffersTheWorkingParser\) \{\n.*?\n\}\n\n", ""),
    ("tests/foundation/factory_test.cpp", r"        \{\"the other edition's component\".*?nullptr\},\n"
     r"        \{\"the other edition's controller\".*?nullptr\},\n", ""),
    ("tests/foundation/factory_test.cpp", r",\n\s*kEditions\[1\]\.pluginCidPosix, kEditions\[1\]\.controllerCidPosix\};"
     r"\n(\s*)for \(int i = 0; i < 4; \+\+i\)\n(\s*)for \(int j = i \+ 1; j < 4; \+\+j\)",
     "};\n\\1for (int i = 0; i < 2; ++i)\n\\2for (int j = i + 1; j < 2; ++j)"),
    ("tests/foundation/module_linkage_test.cpp", r"\n[^\n]*object-wrapper edition also offers[^\n]*\n[^\n]*\n"
     r"[^\n]*kEditions\[1\][^\n]*", ""),
    ("tests/fuzz/fuzz_host.h", r"kEditionCount = 2;", "kEditionCount = 1;"),
    ("tests/fuzz/fuzz_host.cpp", r", identityEditions\[1\]\.bundle", ""),
    ("tests/dsp/delay_effect_test.cpp", r", &fxppEffectDriver", ""),
    ("bench/component_bench.cpp", r"BENCHMARK_CAPTURE\(benchComponentProcess, fxpp, [^;]*;\n", ""),
    ("tests/render/render_session_test.cpp", r"\n    ASSERT_EQ\(renders\[0\]\.size\(\), renders\[1\]\.size\(\)\);\n[^\n]*renders\[1\][^\n]*", ""),
]
# What the pages name of it alone: a paragraph, list item or table row of
# docs/*.md that names one of these is left out.
DROPPED_WORDS = ("fxpp", "delayLineObject", "delayStateRefs", "editions_match_test", "(C++)")


class InputError(Exception):
    """Bad input or a tree this script cannot read: reported, nothing written."""


WINDOWS_RESERVED = {"CON", "PRN", "AUX", "NUL"} | {f"{p}{d}" for p in ("COM", "LPT") for d in "0123456789"}
FILE_NAME_FORBIDDEN = set('<>:"/\\|?*')
HOST = r"[a-z0-9](?:[a-z0-9-]*[a-z0-9])?(?:\.[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)+"
URL = re.compile(rf"https?://(?P<host>{HOST})(?P<path>(?:/[A-Za-z0-9._~/-]*[A-Za-z0-9._~-])?)")
EMAIL = re.compile(rf"[A-Za-z0-9._%+-]+@{HOST}")
CLAP_ID = re.compile(r"[a-z0-9](?:[a-z0-9-]*[a-z0-9])?(?:\.[a-z0-9](?:[a-z0-9-]*[a-z0-9])?){2,}")
PREFIX = re.compile(r"[a-z][a-z0-9_]*[a-z0-9]")
HEX32 = re.compile(r"[0-9A-Fa-f]{32}")
VERSION = re.compile(r"\d+(\.\d+){2,3}")


def check_file_name(what, value):
    """A name that is a valid file name on Linux, macOS and Windows alike."""
    if not value:
        raise InputError(f"{what} is empty")
    if value != value.strip():
        raise InputError(f"{what} {value!r} begins or ends with white space")
    bad = sorted({c for c in value if c in FILE_NAME_FORBIDDEN or ord(c) < 32 or ord(c) == 127})
    if bad:
        raise InputError(f"{what} {value!r} holds characters not allowed in a file name: "
                         + " ".join(repr(c) for c in bad))
    if value.endswith(".") or value in (".", ".."):
        raise InputError(f"{what} {value!r} ends with a dot (not a file name on Windows)")
    if value.split(".")[0].upper().rstrip() in WINDOWS_RESERVED:
        raise InputError(f"{what} {value!r} is a name Windows reserves for a device")
    if len(value.encode("utf-8")) > 200:
        raise InputError(f"{what} is longer than 200 bytes")


def check(what, value, pattern, form):
    if not pattern.fullmatch(value):
        raise InputError(f"{what} {value!r} is not of the form {form}")
    return value


def old_strings(ident):
    """The old identity's own strings, by what they are: what no copy may keep."""
    found = {"vendor": ident["vendor"], "URL": ident["url"], "e-mail": ident["email"],
             "CLAP id": ident["clapId"], "LV2 URI": ident["lv2Uri"], "bundle": ident["bundle"],
             "package": ident["package"]}
    for core, e in ident["editions"].items():
        found[f"{core} product name"] = ident["name"] + e["nameSuffix"]
        found[f"{core} bundle"] = e["bundle"]
        found[f"{core} component id"] = e["vst3ComponentId"]
        found[f"{core} controller id"] = e["vst3ControllerId"]
    return found


def new_identity(args, old):
    """The identity the options ask for, checked; names derive from the name and the URL."""
    check_file_name("product name", args.name)
    check_file_name("vendor", args.vendor)
    check("URL", args.url, URL, "https://host.domain[/path] (lower-case host, no port or trailing '/')")
    check("e-mail", args.email, EMAIL, "name@host.domain")
    check("version", args.version, VERSION, "three or four numbers joined by dots")
    if not args.description.strip() or any(ord(c) < 32 for c in args.description):
        raise InputError(f"description {args.description!r} is empty or holds control characters")
    prefix = args.bundle_prefix or re.sub(r"[^a-z0-9]+", "_", args.name.lower()).strip("_")
    check("bundle prefix", prefix, PREFIX, "lower-case letters, digits and '_', from a letter, not ending in '_'")
    domain = re.sub(r"^www\.", "", URL.fullmatch(args.url).group("host"))
    new = dict(old, name=args.name, vendor=args.vendor, url=args.url, email=args.email,
               description=args.description, version=args.version, bundle=prefix,
               package=prefix.replace("_", "-"))
    new["clapId"] = check("CLAP id", args.clap_id or ".".join(reversed(domain.split("."))) + "."
                          + new["package"], CLAP_ID, "a reverse domain name (com.vendor.plugin)")
    new["lv2Uri"] = args.lv2_uri or f"{args.url}/plugins/{prefix}"
    uri = URL.fullmatch(new["lv2Uri"])
    if not uri or not uri.group("path"):
        raise InputError(f"LV2 URI {new['lv2Uri']!r} is not of the form https://host.domain/path")
    new["editions"] = {}
    for core, e in old["editions"].items():
        edition = core.split("_")[0]   # fx, fxpp: the two editions keep distinct bundles
        ids = {}
        for which, key in (("plugin", "vst3ComponentId"), ("controller", "vst3ControllerId")):
            given = getattr(args, f"{edition}_{which}_cid")
            ids[key] = check(f"{core} {which} class id", given, HEX32, "32 hexadecimal digits").upper() \
                if given else secrets.token_hex(16).upper()
        new["editions"][core] = dict(e, bundle=f"{prefix}_{edition}", **ids)
        check_file_name("product name", args.name + e["nameSuffix"])
    made = {c.split("_")[0] for c in one_edition(new, getattr(args, "edition", None))["editions"]}
    given = [f"--{e}-{w}-cid" for e in ("fx", "fxpp") for w in ("plugin", "controller")
             if e not in made and getattr(args, f"{e}_{w}_cid")]
    if given:
        raise InputError(f"{', '.join(given)}: the project has no such edition")
    cids = [e[k] for e in new["editions"].values() for k in ("vst3ComponentId", "vst3ControllerId")]
    if len(set(cids)) != len(cids):
        raise InputError("the four class ids must differ from each other")
    olds = old_strings(old)
    for label, value in old_strings(new).items():
        hit = max((k for k, o in olds.items() if o.lower() in value.lower()), key=lambda k: len(olds[k]), default=None)
        if hit:
            raise InputError(f"{label} {value!r} holds the original's {hit} {olds[hit]!r}")
    return new


def source_files(root):
    """What a copy takes: the git-tracked files (and new ones git does not ignore),
    or, outside a git checkout, every file but .git, build folders and caches."""
    if (root / ".git").exists() and shutil.which("git"):
        out = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], capture_output=True, check=True).stdout
        return sorted(Path(p) for p in out.decode().split("\0") if p and (root / p).is_file())
    files = []
    for dirpath, dirnames, filenames in os.walk(root):
        base = Path(dirpath).relative_to(root)
        dirnames[:] = [d for d in dirnames if d not in (".git", "__pycache__")
                       and not (base == Path(".") and d.startswith("build"))]
        files += [base / f for f in filenames if f != ".git"]   # a worktree's .git is a file
    return sorted(files)


def text_of(path):
    """A file's text, or None when it is no text file (a NUL byte, or no UTF-8)."""
    data = path.read_bytes()
    try:
        return None if b"\0" in data else data.decode("utf-8")
    except UnicodeDecodeError:
        return None


def rewrite_prose(text, old, new):
    """The old identity's strings, longest first, in one pass (a new text is never read again);
    the name's first word too, as the pages give it for a host's search field, and the version."""
    pairs = {o: old_strings(new)[k] for k, o in old_strings(old).items()}
    pairs.setdefault(old["name"].split()[0], new["name"].split()[0])
    pairs.setdefault(old["version"], new["version"])
    pattern = re.compile("|".join(re.escape(o) for o in sorted(pairs, key=len, reverse=True)))
    return pattern.sub(lambda m: pairs[m.group(0)], text)


def leftovers(tree, old):
    """(file, line, what) for every old string left in a text file or a file name."""
    olds = old_strings(old)
    keep = re.compile(rf"Copyright \(c\) [\d-]+ {re.escape(old['vendor'])}")
    found = []
    for path in sorted(p for p in tree.rglob("*") if p.is_file() and ".git" not in p.parts):
        rel = path.relative_to(tree)
        if any(rel == e or e in rel.parents for e in EXAMPLES):
            continue
        for n, line in enumerate([rel.as_posix()] + (text_of(path) or "").split("\n")):
            if rel == LICENSE and keep.fullmatch(line):
                continue
            found += [(rel.as_posix(), n, k) for k, o in olds.items() if o.lower() in line.lower()]
    return found


def cmake_commands(text):
    """(start, end, name, arguments) of each command call in a CMake text,
    its end past the line's end; parentheses inside quotes or nested count."""
    for m in re.finditer(r"^[ \t]*([A-Za-z_]\w*)[ \t]*\(", text, re.M):
        depth, quoted, i = 1, False, m.end()
        while depth and i < len(text):
            c = text[i]
            if c == "\\" and quoted:
                i += 1
            elif c == '"':
                quoted = not quoted
            elif not quoted and c in "()":
                depth += 1 if c == "(" else -1
            i += 1
        end = text.find("\n", i)
        yield m.start(), len(text) if end < 0 else end + 1, m.group(1), text[m.end():i - 1]


def without_edition_cmake(text):
    """A CMake text without the object-wrapper edition: a command that makes
    one of its targets (or adds its core's folder), and a block on whether a
    target is one of them, go; its targets, its files and its bundle leave
    every other command's arguments, and its core the lists a foreach runs
    over."""
    names = set(DROPPED_TARGETS) | {Path(f).name for f in DROPPED_FILES}
    bundle = "${vt_fxpp_bundle}"
    out, at = [], 0
    for start, end, name, arguments in cmake_commands(text):
        words = arguments.split()
        first = words[0] if words else ""
        makes = first in names or first == "vt_fxpp_bundle" or \
            (name == "add_subdirectory" and first == f"effects/{DROPPED}")
        parts = re.split(r"(\s+)", arguments)
        drop = {i for i, w in enumerate(parts) if w in names or bundle in w or (name == "foreach" and w == DROPPED)}
        if not makes and not drop:
            continue
        out.append(text[at:start])
        if not makes:
            # Each word goes with the white space before it.
            kept = "".join(w for i, w in enumerate(parts) if i not in drop and i + 1 not in drop)
            call = text[start:end]
            open_at = call.index("(") + 1
            out.append(call[:open_at] + kept + call[open_at + len(arguments):])
        at = end
    text = "".join(out) + text[at:]
    # An if() on one of its targets, with its block.
    targets = "|".join(re.escape(t) for t in DROPPED_TARGETS)
    return re.sub(rf'^[ \t]*if\([^)\n]*"?(?:{targets})"?\)\n.*?^[ \t]*endif\(\)\n', "", text, flags=re.M | re.S)


def drop_object_wrapper_edition(tree, out):
    for rel in DROPPED_FILES:
        path = tree / rel
        shutil.rmtree(path) if path.is_dir() else path.unlink()
        out(f"  left out {rel}")
    for path in sorted(p for p in tree.rglob("*") if p.name == "CMakeLists.txt" or p.suffix == ".cmake"):
        text = path.read_text(encoding="utf-8")
        if (done := without_edition_cmake(text)) != text:
            path.write_text(done, encoding="utf-8")
            out(f"  took the {DROPPED} edition out of {path.relative_to(tree).as_posix()}")
    # The test builds' own identities (the names build's) list the editions they build.
    for path in sorted(tree.glob("tests/*/plugin.json")):
        ident = json.loads(path.read_text(encoding="utf-8"))
        if ident.get("editions", {}).pop(DROPPED, None) is not None:
            path.write_text(json.dumps(ident, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
            out(f"  took the {DROPPED} edition out of {path.relative_to(tree).as_posix()}")
    for rel, pattern, replacement in DROPPED_SOURCE_EDITS:
        path = tree / rel
        text = path.read_text(encoding="utf-8")
        done, count = re.subn(pattern, replacement, text, flags=re.S)
        if count != 1:
            raise InputError(f"{rel}: {count} places of the {DROPPED} edition where one was expected "
                             f"({pattern!r}); scripts/new-plugin.py's DROPPED_SOURCE_EDITS must follow the file")
        path.write_text(done, encoding="utf-8")
        out(f"  took the {DROPPED} edition out of {rel}")
    for path in sorted((tree / "docs").glob("*.md")):
        text = path.read_text(encoding="utf-8")
        if (done := without_edition_prose(text)) != text:
            path.write_text(done, encoding="utf-8")
            out(f"  took the {DROPPED} edition out of {path.relative_to(tree).as_posix()}")


def without_edition_prose(text):
    """A page without the fenced blocks, paragraphs, list items and table
    rows that name the object-wrapper edition."""
    out = []
    for part in re.split(r"(^```.*?^```[^\n]*\n?)", text, flags=re.M | re.S):
        if part.startswith("```"):
            out.append("" if any(w in part for w in DROPPED_WORDS) else part)
            continue
        kept = []
        for block in re.split(r"(\n[ \t]*\n)", part):
            if not block.strip():
                kept.append(block)
                continue
            # List items and table rows each on their own; other lines as one paragraph.
            items = re.split(r"\n(?=[ \t]*(?:[-*] |\d+\. |\|))", block)
            lines = [i for i in items if not any(w in i for w in DROPPED_WORDS)]
            if lines:
                kept.append("\n".join(lines))
            elif kept and not kept[-1].strip():
                kept.pop()
        out.append("".join(kept))
    return "".join(out)


def one_edition(ident, edition):
    """The identity with the one VST3 edition edition (fx), or all where it is None."""
    return dict(ident, editions={c: e for c, e in ident["editions"].items()
                                 if edition in (None, c.split("_")[0])})


def make_tree(src, tree, old, full, out, edition=None):
    """The copy; full is the new identity with every edition, as the prose is
    rewritten (a page that names a left-out edition names it as it would be)."""
    new = one_edition(full, edition)
    bundles = {e["bundle"]: new["editions"][c]["bundle"] for c, e in old["editions"].items() if c in new["editions"]}
    bundles[old["bundle"]] = new["bundle"]
    named = re.compile("|".join(re.escape(b) for b in sorted(bundles, key=len, reverse=True)))
    for rel in source_files(src):
        if SAVED_DESCRIPTORS not in rel.parents:
            target = tree / named.sub(lambda m: bundles[m.group(0)], rel.as_posix())
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(src / rel, target)
            if target.name != rel.name:
                out(f"  renamed {rel.as_posix()} -> {target.relative_to(tree).as_posix()}")
    if DROPPED in old["editions"] and DROPPED not in new["editions"]:
        drop_object_wrapper_edition(tree, out)
    for path in sorted(tree.rglob("*.md")):
        text = text_of(path)
        if text is not None and (prose := rewrite_prose(text, old, full)) != text:
            path.write_text(prose, encoding="utf-8")
            out(f"  rewrote the plug-in's names in {path.relative_to(tree).as_posix()}")
    (tree / IDENTITY).write_text(json.dumps(new, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    today = datetime.datetime.now(datetime.timezone.utc)
    (tree / CHANGELOG).write_text(f"@VT_PACKAGE_NAME@ (@PROJECT_VERSION@) unstable; urgency=medium\n\n"
                                  f"  * First release of {new['name']}.\n\n -- @VT_PACKAGE_MAINTAINER@  "
                                  f"{email.utils.format_datetime(today.replace(microsecond=0))}\n")
    lines = (tree / LICENSE).read_text(encoding="utf-8").split("\n")
    last = max(i for i, line in enumerate(lines) if line.startswith("Copyright (c) "))
    lines.insert(last + 1, f"Copyright (c) {today.year} {new['vendor']}")
    (tree / LICENSE).write_text("\n".join(lines), encoding="utf-8")


def generate(src, target, args, out=print):
    """Writes the new project at target; returns its identity."""
    old = json.loads((src / IDENTITY).read_text(encoding="utf-8"))
    full = new_identity(args, old)
    edition = getattr(args, "edition", None)
    new = one_edition(full, edition)
    target = Path(os.path.abspath(target))
    check_file_name("target folder name", target.name)
    if target.exists() or target.is_symlink():
        raise InputError(f"{target} exists; choose a folder that does not (nothing is overwritten)")
    if not target.parent.is_dir():
        raise InputError(f"{target.parent} is not a folder")
    if target == src or (src in target.parents and not target.relative_to(src).parts[0].startswith("build")):
        raise InputError(f"{target} lies inside the tree it would copy")
    staging = Path(tempfile.mkdtemp(prefix=f".{target.name}.", dir=target.parent))
    try:
        tree = staging / "tree"
        make_tree(src, tree, old, full, out, edition)
        left = leftovers(tree, old)
        if left:
            raise InputError("old names are left in the copy (only plugin.json and the *.md prose "
                             "may name the plug-in):\n" + "\n".join(f"  {f}:{n}: {k}" for f, n, k in left))
        os.rename(tree, target)
    finally:
        shutil.rmtree(staging, ignore_errors=True)
    out(f"Made {target} from {src}: {new['name']} by {new['vendor']}, version {new['version']}, "
        f"bundles {', '.join(e['bundle'] for e in new['editions'].values())}, {new['bundle']}")
    if shutil.which("git"):
        git = ["git", "-C", str(target), "-c", "user.name=" + new["vendor"], "-c", "user.email=" + new["email"]]
        for cmd in (["init", "-q"], ["add", "-A"], ["commit", "-q", "-m", f"{new['name']} {new['version']}, "
                                                    "made from " + old["name"]]):
            subprocess.run(git + cmd, check=True, stdout=subprocess.DEVNULL)
        out(f"  git: a new repository with one commit, the made tree as it is")
    else:
        out("  git: not found, so the made tree is no git repository (run git init there later)")
    return new


def parse_args(argv):
    p = argparse.ArgumentParser(description="Make a new plug-in project from this one, with names and ids of its own.")
    p.add_argument("target", help="folder to create (must not exist)")
    for option, what in (("name", "product name, e.g. 'Tapewise echo'"), ("vendor", "vendor, e.g. 'Tapewise Audio'"),
                         ("url", "vendor's web address, e.g. https://tapewise.example"), ("email", "support e-mail")):
        p.add_argument(f"--{option}", required=True, help=what)
    p.add_argument("--description", default="A mono delay line with linear interpolation.",
                   help="one line on what the plug-in does")
    p.add_argument("--version", default="0.1.0", help="first version (default 0.1.0)")
    p.add_argument("--bundle-prefix", help="bundle and package name (default: from the name, e.g. "
                   "tapewise_echo: tapewise_echo.lv2/.clap, tapewise_echo_fx.vst3, tapewise_echo_fxpp.vst3)")
    p.add_argument("--edition", choices=("fx",), help="fx: the plain-glue VST3 edition alone, the object-wrapper "
                   "edition and its core left out (default: both editions)")
    p.add_argument("--clap-id", help="CLAP id (default: the URL's domain reversed, then the package name)")
    p.add_argument("--lv2-uri", help="LV2 URI (default: URL/plugins/<bundle prefix>)")
    for edition in ("fx", "fxpp"):
        for which in ("plugin", "controller"):
            p.add_argument(f"--{edition}-{which}-cid", metavar="HEX32",
                           help=f"VST3 {which} class id of the {edition} edition (default: new random)")
    return p.parse_args(argv)


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    try:
        generate(SOURCE_ROOT, Path(args.target), args)
    except (InputError, OSError, subprocess.CalledProcessError) as e:
        print(f"new-plugin.py: {e}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
