#!/usr/bin/env python3
"""Makes a new plug-in project from this one, with an identity of its own.

    scripts/new-plugin.py TARGET --name NAME --vendor VENDOR --url URL
        --email EMAIL --bundle-prefix PREFIX [--clap-id ID] [--lv2-uri URI]
        [--fx-plugin-cid HEX32] [--fx-controller-cid HEX32]
        [--fxpp-plugin-cid HEX32] [--fxpp-controller-cid HEX32]

The tree is copied without its build folders and .git into TARGET (a folder
that must not exist yet), and every text naming the old identity is
rewritten: product names, vendor, web address, e-mail, the four VST3 class
identifiers in each form the sources write them, the CLAP id, the LV2 URI,
the bundle names and the names derived from them; files and folders named
after them are renamed alike. The old identity is read from the tree's own
metadata files, so the table below follows them. Every new name must be new
to the tree, so that a project made from the new one can tell it apart. The
copy is made in a hidden folder beside TARGET and renamed into place only
when it is complete and no old name is left in it; any failure leaves
nothing behind.
"""

import argparse
import datetime
import os
import re
import secrets
import shutil
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

SOURCE_ROOT = Path(__file__).resolve().parent.parent

# Files the identity is read from, relative to the tree.
PRODUCT_H = Path("format_common/product.h")
EDITIONS = ("fx_delay", "fxpp_delay")
CLAP_DESCRIPTOR = Path("formats/clap/descriptor.cpp")
LV2_METADATA = Path("formats/lv2/plugin_metadata.h")
VST3_CMAKE = Path("formats/vst3/CMakeLists.txt")
LV2_CMAKE = Path("formats/lv2/CMakeLists.txt")
LICENSE = Path("LICENSE")

# What a copy leaves out, and how much it copies at most: a tree larger than
# this holds something that is not the project (a build folder under
# another name, say).
MAX_FILES = 5000
MAX_BYTES = 100 * 1024 * 1024


class InputError(Exception):
    """Bad input or a tree this script cannot read: reported, nothing written."""


# ---------------------------------------------------------------- validation

WINDOWS_RESERVED = {"CON", "PRN", "AUX", "NUL"} | {f"{p}{d}" for p in ("COM", "LPT") for d in
                                                     "0123456789\u00b9\u00b2\u00b3"}
WINDOWS_FORBIDDEN = set('<>:"/\\|?*')
# Characters that would change what a C string, a CMake list, a Turtle or
# plist file or a test's field list says when the name is written into them.
TEXT_FORBIDDEN = set('"\\<>&$;|`')


def check_file_name(what, value):
    """A name that is a valid file name on Linux, macOS and Windows alike."""
    if not value:
        raise InputError(f"{what} is empty")
    if value != value.strip():
        raise InputError(f"{what} {value!r} begins or ends with white space")
    if value in (".", ".."):
        raise InputError(f"{what} {value!r} is not a file name")
    bad = sorted({c for c in value if c in WINDOWS_FORBIDDEN or ord(c) < 32 or ord(c) == 127})
    if bad:
        raise InputError(f"{what} {value!r} holds characters not allowed in a file name: "
                         + " ".join(repr(c) for c in bad))
    if value.endswith("."):
        raise InputError(f"{what} {value!r} ends with a dot (not a file name on Windows)")
    if value.split(".")[0].upper().rstrip() in WINDOWS_RESERVED:
        raise InputError(f"{what} {value!r} is a name Windows reserves for a device")
    if len(value.encode("utf-8")) > 200:
        raise InputError(f"{what} is longer than 200 bytes")


def check_text(what, value):
    check_file_name(what, value)
    bad = sorted({c for c in value if c in TEXT_FORBIDDEN})
    if bad:
        raise InputError(f"{what} {value!r} holds characters the metadata files cannot carry: "
                         + " ".join(repr(c) for c in bad))


HOST_LABEL = r"[a-z0-9](?:[a-z0-9-]*[a-z0-9])?"
HTTP_URL = re.compile(rf"https?://(?P<host>{HOST_LABEL}(?:\.{HOST_LABEL})+)(?P<path>(?:/[A-Za-z0-9._~/-]*)?)")
EMAIL = re.compile(rf"[A-Za-z0-9._%+-]+@{HOST_LABEL}(?:\.{HOST_LABEL})+")
CLAP_ID = re.compile(rf"{HOST_LABEL}(?:\.{HOST_LABEL}){{2,}}")
BUNDLE_PREFIX = re.compile(r"[a-z][a-z0-9_]*[a-z0-9]")
HEX32 = re.compile(r"[0-9A-Fa-f]{32}")


def check_url(value):
    m = HTTP_URL.fullmatch(value)
    if not m or value.endswith("/"):
        raise InputError(f"URL {value!r} is not of the form https://host.domain[/path] "
                         "(lower-case host, no port, query or trailing '/')")
    return m


def check_lv2_uri(value):
    if not HTTP_URL.fullmatch(value) or value.endswith("/") or not HTTP_URL.fullmatch(value).group("path"):
        raise InputError(f"LV2 URI {value!r} is not of the form https://host.domain/path "
                         "(lower-case host, a path, no query, fragment or trailing '/')")


def check_clap_id(value):
    if not CLAP_ID.fullmatch(value):
        raise InputError(f"CLAP id {value!r} is not a reverse domain name of three or more "
                         "labels of lower-case letters, digits and '-' (com.vendor.plugin)")


def check_cid(what, value):
    if not HEX32.fullmatch(value):
        raise InputError(f"{what} {value!r} is not 32 hexadecimal digits")
    return value.upper()


# ------------------------------------------------------------------ identity

@dataclass
class Identity:
    names: dict            # edition -> product name
    vendor: str
    url: str
    email: str
    cids: dict             # (edition, "plugin"|"controller") -> 32 upper-case hex digits
    clap_id: str
    lv2_uri: str
    bundles: dict          # "fx_delay", "fxpp_delay", "delay" -> bundle name
    prefix: str
    # Parts of the names (a brand, a domain label) that the tree holds
    # nowhere but inside the names: no copy may keep them either.
    parts: dict = field(default_factory=dict)

    @property
    def domain(self):
        host = HTTP_URL.fullmatch(self.url).group("host")
        return host[4:] if host.startswith("www.") else host

    @property
    def reverse_domain(self):
        return ".".join(reversed(self.domain.split(".")))


def read_define(root, rel, name):
    text = (root / rel).read_text(encoding="utf-8")
    m = re.search(rf"^#define {name} (.*)$", text, re.M)
    if not m:
        raise InputError(f"{rel}: no #define {name}")
    return m.group(1).strip()


def read_string(root, rel, name):
    value = read_define(root, rel, name)
    m = re.fullmatch(r'"([^"\\]*)"', value)
    if not m:
        raise InputError(f"{rel}: {name} is not one string literal")
    return m.group(1)


def read_cid(root, edition, which):
    rel = Path("effects") / edition / "edition.h"
    value = read_define(root, rel, f"VT_EDITION_{which.upper()}_CID")
    words = re.fullmatch(r"STEINBERG_UID\((0x[0-9A-Fa-f]{8}), (0x[0-9A-Fa-f]{8}), "
                         r"(0x[0-9A-Fa-f]{8}), (0x[0-9A-Fa-f]{8})\)", value)
    if not words:
        raise InputError(f"{rel}: the {which} class id is not STEINBERG_UID(four 8-digit words)")
    return "".join(w[2:] for w in words.groups()).upper()


def tree_texts(root):
    """The contents of every file a copy of root takes, as text."""
    return {rel: (root / rel).read_bytes().decode("utf-8", "replace") for rel in source_files(root)}


def full_names(ident):
    """Every name of an identity, written whole."""
    names = list(ident.names.values()) + [ident.vendor, ident.url, ident.domain, ident.reverse_domain,
                                          ident.email, ident.clap_id, ident.lv2_uri, ident.prefix,
                                          ident.prefix.replace("_", "-")]
    names += [t for hex32 in ident.cids.values() for t in cid_forms(hex32).values()]
    return names


def distinctive_parts(ident, texts):
    """The parts of the names found nowhere in the tree but inside the names."""
    candidates = {"brand": ident.names[EDITIONS[0]].split()[0], "vendor's first word": ident.vendor.split()[0],
                  "domain label": ident.domain.split(".")[0]}
    whole = re.compile("|".join(re.escape(n) for n in sorted(full_names(ident), key=len, reverse=True)), re.I)
    wanted = {k: v for k, v in candidates.items() if len(v) > 2}
    for t in texts.values():
        lowered = t.lower()
        if any(v.lower() in lowered for v in wanted.values()):
            rest = whole.sub("", t).lower()
            wanted = {k: v for k, v in wanted.items() if v.lower() not in rest}
    return wanted


def read_identity(root, texts=None):
    """The identity the tree at root carries, from its metadata files;
    texts, when given, are tree_texts(root)."""
    vst3 = (root / VST3_CMAKE).read_text(encoding="utf-8")
    bundles = {}
    for edition in EDITIONS:
        m = re.search(rf"^vt_add_edition\((\w+) EFFECT vt_effect_{edition}\b", vst3, re.M)
        if not m:
            raise InputError(f"{VST3_CMAKE}: no vt_add_edition(... EFFECT vt_effect_{edition})")
        bundles[edition] = m.group(1)
    m = re.search(r'^set\(bundle "\$\{CMAKE_BINARY_DIR\}/(\w+)\.lv2"\)', (root / LV2_CMAKE).read_text(encoding="utf-8"), re.M)
    if not m:
        raise InputError(f"{LV2_CMAKE}: no bundle name")
    bundles["delay"] = m.group(1)
    prefix = os.path.commonprefix(list(bundles.values())).rstrip("_")
    if not prefix or any(not b.startswith(prefix + "_") for b in bundles.values()):
        raise InputError("the bundle names share no prefix: " + ", ".join(bundles.values()))

    url = read_string(root, PRODUCT_H, "VT_PRODUCT_URL")
    uri_expr = read_define(root, LV2_METADATA, "VT_LV2_PLUGIN_URI")
    m = re.fullmatch(r'VT_PRODUCT_URL "([^"\\]*)"', uri_expr)
    lv2_uri = url + m.group(1) if m else read_string(root, LV2_METADATA, "VT_LV2_PLUGIN_URI")
    ident = Identity(
        names={e: read_string(root, Path("effects") / e / "edition.h", "VT_EDITION_PRODUCT_NAME")
               for e in EDITIONS},
        vendor=read_string(root, PRODUCT_H, "VT_PRODUCT_VENDOR"),
        url=url,
        email=read_string(root, PRODUCT_H, "VT_PRODUCT_EMAIL"),
        cids={(e, w): read_cid(root, e, w) for e in EDITIONS for w in ("plugin", "controller")},
        clap_id=read_string(root, CLAP_DESCRIPTOR, "VT_CLAP_PLUGIN_ID"),
        lv2_uri=lv2_uri,
        bundles=bundles,
        prefix=prefix,
    )
    ident.parts = distinctive_parts(ident, texts if texts is not None else tree_texts(root))
    return ident


def new_identity(args, old, texts):
    """The identity the options ask for, checked; the defaults follow the old one's pattern."""
    check_text("product name", args.name)
    check_text("vendor", args.vendor)
    check_url(args.url)
    if not EMAIL.fullmatch(args.email):
        raise InputError(f"e-mail {args.email!r} is not of the form name@host.domain")
    if not BUNDLE_PREFIX.fullmatch(args.bundle_prefix):
        raise InputError(f"bundle prefix {args.bundle_prefix!r} is not lower-case letters, digits "
                         "and '_', starting with a letter and not ending with '_'")
    bundles = {k: args.bundle_prefix + b[len(old.prefix):] for k, b in old.bundles.items()}
    for b in bundles.values():
        check_file_name("bundle name", b)
    # The other edition's name keeps what the old one added to the first's.
    base = old.names[EDITIONS[0]]
    names = {e: args.name + (n[len(base):] if n.startswith(base) else "") for e, n in old.names.items()}
    for n in names.values():
        check_text("product name", n)

    cids = {}
    for (edition, which) in old.cids:
        given = getattr(args, f"{edition.split('_')[0]}_{which}_cid")
        cids[(edition, which)] = check_cid(f"{edition} {which} class id", given) if given \
            else secrets.token_hex(16).upper()
    if len(set(cids.values())) != len(cids):
        raise InputError("the four class ids must differ from each other")
    reused = set(cids.values()) & set(old.cids.values())
    if reused:
        raise InputError("class id " + ", ".join(sorted(reused)) + " is the original plug-in's; "
                         "a new plug-in needs ids of its own")

    for label, value in [("product name", args.name), ("vendor", args.vendor), ("URL", args.url),
                         ("e-mail", args.email), ("bundle prefix", args.bundle_prefix),
                         ("CLAP id", args.clap_id or ""), ("LV2 URI", args.lv2_uri or "")]:
        for old_label, pattern in leftover_patterns(old):
            if pattern.search(value.encode()):
                raise InputError(f"{label} {value!r} holds the original's {old_label}")

    lowered = {rel: t.lower() for rel, t in texts.items()}
    # A name the tree already holds elsewhere could not be told apart from
    # the rest of the tree when a project is made from the new one.
    for label, value in [("product name", args.name), ("vendor", args.vendor),
                         ("bundle prefix", args.bundle_prefix),
                         ("bundle prefix", args.bundle_prefix.replace("_", "-")),
                         ("URL's domain", HTTP_URL.fullmatch(args.url).group("host").removeprefix("www."))]:
        where = next((rel for rel, t in lowered.items() if value.lower() in t), None)
        if where:
            raise InputError(f"{label} {value!r} already occurs in the tree ({where.as_posix()}); "
                             "a new name must be one the tree does not hold yet")

    ident = Identity(names=names, vendor=args.vendor, url=args.url, email=args.email, cids=cids,
                     clap_id="", lv2_uri="", bundles=bundles, prefix=args.bundle_prefix)
    ident.clap_id = args.clap_id or f"{ident.reverse_domain}.{bundles['delay'].replace('_', '-')}"
    check_clap_id(ident.clap_id)
    ident.lv2_uri = args.lv2_uri or old.lv2_uri.replace(old.url, ident.url, 1).replace(
        old.bundles["delay"], bundles["delay"])
    check_lv2_uri(ident.lv2_uri)
    return ident


# -------------------------------------------------------------- the rewrites

def cid_forms(hex32):
    """Each way the sources write a class id, by name of the form."""
    words = [hex32[i:i + 8] for i in range(0, 32, 8)]
    posix = [hex32[i:i + 2] for i in range(0, 32, 2)]
    windows = posix[3::-1] + posix[5:3:-1] + posix[7:5:-1] + posix[8:]
    return {
        "STEINBERG_UID words": ", ".join("0x" + w for w in words),
        "32 digits": hex32,
        "bytes, Linux/macOS order": ", ".join("0x" + b for b in posix),
        "bytes, Windows order": ", ".join("0x" + b for b in windows),
    }


@dataclass
class Rule:
    what: str
    old: str
    new: str
    count: int = 0
    files: list = field(default_factory=list)


def rewrite_table(old, new):
    """Old text -> new text, most specific first: a later rule never sees
    what an earlier one has written, since each applies to the file as the
    earlier rules left it and the new texts hold none of the old."""
    rules = [Rule("LV2 URI", old.lv2_uri, new.lv2_uri),
             Rule("CLAP id", old.clap_id, new.clap_id),
             Rule("e-mail", old.email, new.email),
             Rule("URL", old.url, new.url)]
    if new.lv2_uri != new.url + old.lv2_uri[len(old.url):].replace(old.bundles["delay"], new.bundles["delay"]):
        # A URI of its own, not under the product's address: the header states it whole.
        uri_expr = f'VT_PRODUCT_URL "{old.lv2_uri[len(old.url):]}"'
        rules.insert(0, Rule("LV2 URI definition", f"#define VT_LV2_PLUGIN_URI {uri_expr}",
                             f'#define VT_LV2_PLUGIN_URI "{new.lv2_uri}"'))
    # Longest product name first, so the first edition's does not cut into the second's.
    for e in sorted(old.names, key=lambda e: -len(old.names[e])):
        rules.append(Rule(f"product name ({e})", old.names[e], new.names[e]))
    rules += [Rule("bundle identifier domain", old.reverse_domain + ".", new.reverse_domain + "."),
              Rule("domain", old.domain, new.domain),
              Rule("vendor", old.vendor, new.vendor)]
    for key in sorted(old.cids):
        for form, text in cid_forms(old.cids[key]).items():
            rules.append(Rule(f"{key[0]} {key[1]} class id ({form})", text, cid_forms(new.cids[key])[form]))
    for k in sorted(old.bundles, key=lambda k: -len(old.bundles[k])):
        rules.append(Rule(f"bundle name ({k})", old.bundles[k], new.bundles[k]))
    rules += [Rule("bundle prefix", old.prefix, new.prefix),
              Rule("bundle prefix, '-' form", old.prefix.replace("_", "-"), new.prefix.replace("_", "-"))]
    return [r for r in rules if r.old != r.new]


def leftover_patterns(old):
    """What must not be left anywhere in a new project, as (label, regex):
    every old name and its distinctive parts, case-insensitive, and every
    word of every class id."""
    texts = {"product name": old.names[EDITIONS[0]],
             "vendor": old.vendor, "URL": old.url, "domain": old.domain,
             "e-mail": old.email,
             "CLAP id": old.clap_id, "LV2 URI": old.lv2_uri, "bundle prefix": old.prefix,
             "bundle prefix, '-' form": old.prefix.replace("_", "-"), **old.parts}
    patterns = [(f"{k} {v!r}", re.compile(re.escape(v).encode(), re.I)) for k, v in texts.items()]
    for key, hex32 in sorted(old.cids.items()):
        label = f"{key[0]} {key[1]} class id"
        for i in range(0, 32, 8):
            patterns.append((f"{label} word {hex32[i:i + 8]}", re.compile(hex32[i:i + 8].encode(), re.I)))
        for form in ("bytes, Linux/macOS order", "bytes, Windows order"):
            digits = re.findall(r"0x(..)", cid_forms(hex32)[form])
            patterns.append((f"{label} ({form})",
                             re.compile(rb"\W+".join(b"0x" + d.encode() for d in digits[:8]), re.I)))
    return patterns


def license_keeps(line, old):
    """The copyright line MIT asks every copy to keep."""
    return re.fullmatch(rf"Copyright \(c\) \d{{4}}(-\d{{4}})? {re.escape(old.vendor)}", line) is not None


def find_leftovers(root, old):
    """(file, line number, what) for every old name left under root, in a
    file's contents or (line 0) in its path."""
    found = []
    patterns = leftover_patterns(old)
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root)
        for label, pattern in patterns:
            if pattern.search(path.name.encode()):
                found.append((rel, 0, f"{label} in the name"))
        if not path.is_file() or path.is_symlink():
            continue
        for n, line in enumerate(path.read_bytes().split(b"\n"), 1):
            if rel == LICENSE and license_keeps(line.decode("utf-8", "replace"), old):
                continue
            for label, pattern in patterns:
                if pattern.search(line):
                    found.append((rel, n, label))
    return found


def rename_paths(tree, rules):
    """Renames every file and folder whose name holds an old name, deepest
    first; returns (old path, new path) pairs relative to tree."""
    renamed = []
    for path in sorted(tree.rglob("*"), key=lambda p: -len(p.parts)):
        name = path.name
        for rule in rules:
            name = name.replace(rule.old, rule.new)
        if name != path.name:
            target = path.with_name(name)
            if target.exists():
                raise InputError(f"renaming {path.relative_to(tree)} would overwrite {target.relative_to(tree)}")
            os.rename(path, target)
            renamed.append((path.relative_to(tree), target.relative_to(tree)))
    return sorted(renamed)


def rewrite_file(path, rel, rules, old, new):
    data = path.read_bytes()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return  # not text: copied as it is; the leftover check reads it too
    lines = text.split("\n")
    kept = {i for i, line in enumerate(lines) if rel == LICENSE and license_keeps(line, old)}
    out = []
    for i, line in enumerate(lines):
        if i not in kept:
            for rule in rules:
                n = line.count(rule.old)
                if n:
                    line = line.replace(rule.old, rule.new)
                    rule.count += n
                    if rel not in rule.files:
                        rule.files.append(rel)
        out.append(line)
        if i in kept:
            out.append(f"Copyright (c) {datetime.date.today().year} {new.vendor}")
    result = "\n".join(out)
    if result != text:
        path.write_text(result, encoding="utf-8")


# ------------------------------------------------------------------ the copy

def source_files(root):
    files, total = [], 0
    for dirpath, dirnames, filenames in os.walk(root):
        base = Path(dirpath).relative_to(root)
        dirnames[:] = sorted(d for d in dirnames if not excluded_in(base / d, is_dir=True))
        for f in sorted(filenames):
            rel = base / f
            if excluded_in(rel, is_dir=False):
                continue
            files.append(rel)
            total += (root / rel).lstat().st_size
            if len(files) > MAX_FILES or total > MAX_BYTES:
                raise InputError(f"{root} holds more than {MAX_FILES} files or {MAX_BYTES >> 20} MiB "
                                 "outside its build folders: not copying it")
    return files


def excluded_in(rel, is_dir):
    """Left out of a copy: .git, the top-level build folders (/build*/ in
    .gitignore) and Python's caches."""
    top = rel.parts[0]
    if top == ".git":
        return True
    if len(rel.parts) == 1 and is_dir and top.startswith("build"):
        return True
    return "__pycache__" in rel.parts


def copy_tree(src, dst):
    for rel in source_files(src):
        target = dst / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if (src / rel).is_symlink():
            os.symlink(os.readlink(src / rel), target)
        else:
            shutil.copy2(src / rel, target)


def generate(src, target, args, out=print):
    """Writes the new project at target; returns its identity."""
    texts = tree_texts(src)
    old = read_identity(src, texts)
    new = new_identity(args, old, texts)
    target = Path(os.path.abspath(target))
    check_file_name("target folder name", target.name)
    if target.exists() or target.is_symlink():
        raise InputError(f"{target} exists; choose a folder that does not (nothing is overwritten)")
    if not target.parent.is_dir():
        raise InputError(f"{target.parent} is not a folder")
    # Inside the tree only within a folder the copy leaves out (a build folder).
    if target == src or (src in target.parents and
                         not excluded_in(Path(target.relative_to(src).parts[0]), is_dir=True)):
        raise InputError(f"{target} lies inside the tree it would copy")
    rules = rewrite_table(old, new)

    staging = Path(tempfile.mkdtemp(prefix=f".{target.name}.", dir=target.parent))
    try:
        tree = staging / "tree"
        tree.mkdir()
        copy_tree(src, tree)
        for path in sorted(p for p in tree.rglob("*") if p.is_file() and not p.is_symlink()):
            rewrite_file(path, path.relative_to(tree), rules, old, new)
        renamed = rename_paths(tree, rules)
        left = find_leftovers(tree, old)
        if left:
            raise InputError("old names the rewrite table does not cover are left in the copy:\n" +
                             "\n".join(f"  {rel.as_posix()}:{n}: {label}" for rel, n, label in left))
        if target.exists():
            raise InputError(f"{target} appeared while the copy was made; not overwriting it")
        os.rename(tree, target)
    finally:
        shutil.rmtree(staging, ignore_errors=True)

    out(f"Made {target} from {src}:")
    for r in rules:
        if r.count:
            out(f"  {r.what}: {r.old!r} -> {r.new!r}, {r.count}x in " +
                ", ".join(f.as_posix() for f in r.files))
    for before, after in renamed:
        out(f"  renamed {before.as_posix()} -> {after.as_posix()}")
    out(f"  {LICENSE}: kept the original copyright line, added 'Copyright (c) "
        f"{datetime.date.today().year} {new.vendor}'")
    return new


def parse_args(argv):
    p = argparse.ArgumentParser(description="Make a new plug-in project from this one, "
                                "with names and ids of its own.")
    p.add_argument("target", help="folder to create (must not exist)")
    p.add_argument("--name", required=True, help="product name, e.g. 'Acme tape delay'")
    p.add_argument("--vendor", required=True, help="vendor name, e.g. 'Acme Audio'")
    p.add_argument("--url", required=True, help="vendor web address, e.g. https://acme.example")
    p.add_argument("--email", required=True, help="support e-mail address")
    p.add_argument("--bundle-prefix", required=True,
                   help="start of every bundle and build name, e.g. acme_tape (gives "
                        "acme_tape_delay.lv2/.clap, acme_tape_fx_delay.vst3, acme_tape_fxpp_delay.vst3)")
    p.add_argument("--clap-id", help="CLAP plug-in id (default: the URL's domain reversed, then "
                   "the bundle name with '-')")
    p.add_argument("--lv2-uri", help="LV2 plug-in URI (default: URL/plugins/<bundle name>)")
    for edition in ("fx", "fxpp"):
        for which in ("plugin", "controller"):
            p.add_argument(f"--{edition}-{which}-cid", metavar="HEX32",
                           help=f"VST3 {which} class id of the {edition} edition, 32 hex digits "
                                "(default: new random)")
    return p.parse_args(argv)


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    try:
        generate(SOURCE_ROOT, Path(args.target), args)
    except (InputError, OSError) as e:
        print(f"new-plugin.py: {e}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
