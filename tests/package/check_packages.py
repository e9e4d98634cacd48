#!/usr/bin/env python3
"""Checks of the packages scripts/package.sh makes, one per command:

  check_packages.py lintian DEB
  check_packages.py deb-contents DEB PLATFORM
  check_packages.py unpack DEB ROOT LINKS
  check_packages.py archive ARCHIVE PLATFORM LICENSE
  check_packages.py extract ARCHIVE PLATFORM FOLDER LINKS
  check_packages.py system-install BUILD PREFIX ROOT
  check_packages.py user-install BUILD DESTDIR
  check_packages.py ardour-scan VST3_FOLDER WORK

PLATFORM is linux-x86_64, linux-aarch64, windows-x86_64 or macos-universal.
Each prints what it found and exits non-zero with the reason on a fault.
"""
import json
import os
import pathlib
import shutil
import stat
import subprocess
import sys
import tarfile
import zipfile

# The names the packages must carry, from the plug-in's identity.
IDENTITY = json.loads((pathlib.Path(__file__).resolve().parents[2] / "plugin.json").read_text(encoding="utf-8"))
PACKAGE = IDENTITY["package"]
VST3_NAMES = {e["bundle"]: IDENTITY["name"] + e["nameSuffix"] for e in IDENTITY["editions"].values()}
VENDOR = IDENTITY["vendor"]
BUNDLE = IDENTITY["bundle"]


class Failure(Exception):
    pass


def bundle_files(platform):
    """Every file of the bundles, by format folder, as hosts of the platform
    expect them: {folder: [path inside the folder]}."""
    vst3, lv2, clap = [], [], []
    if platform.startswith("linux-"):
        cpu = platform[len("linux-"):]
        for name in VST3_NAMES:
            vst3 += [f"{name}.vst3/Contents/{cpu}-linux/{name}.so",
                     f"{name}.vst3/Contents/Resources/moduleinfo.json"]
        lv2_module, clap = f"{BUNDLE}.so", [f"{BUNDLE}.clap"]
    elif platform == "windows-x86_64":
        for name in VST3_NAMES:
            vst3 += [f"{name}.vst3/Contents/x86_64-win/{name}.vst3",
                     f"{name}.vst3/Contents/Resources/moduleinfo.json"]
        lv2_module, clap = f"{BUNDLE}.dll", [f"{BUNDLE}.clap"]
    elif platform.startswith("macos-"):
        for name in VST3_NAMES:
            vst3 += [f"{name}.vst3/Contents/{part}"
                     for part in ("Info.plist", "PkgInfo", f"MacOS/{name}", "Resources/moduleinfo.json")]
        lv2_module = f"{BUNDLE}.dylib"
        clap = [f"{BUNDLE}.clap/Contents/{part}"
                for part in ("Info.plist", "PkgInfo", f"MacOS/{BUNDLE}")]
    else:
        raise Failure(f"unknown platform {platform}")
    lv2 = [f"{BUNDLE}.lv2/{f}" for f in ("manifest.ttl", f"{BUNDLE}.ttl", lv2_module)]
    if platform.startswith("linux-"):
        return {"vst3": vst3, "lv2": lv2, "clap": clap}
    return {"VST3": vst3, "LV2": lv2, "CLAP": clap}


def with_folders(files):
    """The files and every folder above them (folders end in /)."""
    entries = set()
    for f in files:
        entries.add(f)
        parts = f.split("/")[:-1]
        for i in range(1, len(parts) + 1):
            entries.add("/".join(parts[:i]) + "/")
    return entries


def system_tree(platform):
    """The files below the prefix of a system install (and the Debian package below /usr)."""
    files = [f"lib/{folder}/{f}" for folder, names in bundle_files(platform).items() for f in names]
    files += [f"share/doc/{PACKAGE}/copyright", f"share/doc/{PACKAGE}/changelog.gz"]
    return with_folders(files)


def compare(found, expected, what):
    missing, extra = sorted(expected - found), sorted(found - expected)
    if missing or extra:
        raise Failure(f"{what} differs\n  missing: {missing}\n  not expected: {extra}")


def run(argv, **kwargs):
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if proc.returncode != 0:
        raise Failure(f"{' '.join(argv)} exited with {proc.returncode}:\n{proc.stdout}")
    return proc.stdout


# -- the Debian package ---------------------------------------------------------

def check_lintian(deb):
    # Every tag down to the pedantic ones is shown; errors and warnings fail.
    proc = subprocess.run(["lintian", "--display-level", ">=pedantic", "--display-experimental",
                           "--fail-on", "error,warning", deb],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(proc.stdout, end="")
    bad = [line for line in proc.stdout.splitlines() if line.startswith(("E:", "W:"))]
    if proc.returncode != 0 or bad:
        raise Failure(f"lintian exited with {proc.returncode}; errors and warnings:\n" + "\n".join(bad))


def check_deb_contents(deb, platform):
    listing = run(["dpkg-deb", "--contents", deb])
    found = set()
    for line in listing.splitlines():
        fields = line.split(None, 5)
        mode, owner, path = fields[0], fields[1], fields[5]
        if owner != "root/root":
            raise Failure(f"{path} belongs to {owner}, not root/root")
        want = "drwxr-xr-x" if mode.startswith("d") else "-rw-r--r--"
        if mode != want:
            raise Failure(f"{path} has mode {mode}, expected {want}")
        if path == "./":
            continue
        if not path.startswith("./usr/"):
            raise Failure(f"{path} lies outside /usr")
        found.add(path[len("./usr/"):])
    found.discard("")
    compare(found, system_tree(platform), "dpkg-deb --contents")
    print(listing, end="")


def link_bundles(formats_folder, platform, links):
    """Makes LINKS a folder of links to the bundles in the format folders
    below FORMATS_FOLDER, side by side as the test hosts' VT_BUNDLE_ROOT has them."""
    shutil.rmtree(links, ignore_errors=True)
    os.makedirs(links)
    for folder in bundle_files(platform):
        for name in os.listdir(os.path.join(formats_folder, folder)):
            os.symlink(os.path.join(formats_folder, folder, name), os.path.join(links, name))
    print(f"links to the bundles in {links}: {sorted(os.listdir(links))}")


def unpack(deb, root, links):
    """Unpacks the package into ROOT, without installing it, and links its bundles."""
    shutil.rmtree(root, ignore_errors=True)
    run(["dpkg-deb", "-x", deb, root])
    print(f"unpacked into {root}")
    link_bundles(os.path.join(root, "usr", "lib"), "linux-" + os.uname().machine, links)


def extract(archive, platform, folder, links):
    """Extracts the archive into FOLDER and links its bundles."""
    shutil.rmtree(folder, ignore_errors=True)
    shutil.unpack_archive(archive, folder)
    (top,) = os.listdir(folder)
    print(f"extracted into {folder}/{top}")
    link_bundles(os.path.join(folder, top), platform, links)


# -- archives ---------------------------------------------------------------------

def archive_entries(path):
    """{name: (is folder, mode or None, bytes or None)} of a .tar.gz or .zip."""
    entries = {}
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as z:
            for info in z.infolist():
                mode = info.external_attr >> 16 or None
                data = None if info.is_dir() else z.read(info)
                entries[info.filename.rstrip("/") + ("/" if info.is_dir() else "")] = (info.is_dir(), mode, data)
    else:
        with tarfile.open(path) as t:
            for member in t.getmembers():
                if not (member.isdir() or member.isfile()):
                    raise Failure(f"{member.name} is neither a file nor a folder")
                data = None if member.isdir() else t.extractfile(member).read()
                entries[member.name.rstrip("/") + ("/" if member.isdir() else "")] = (
                    member.isdir(), member.mode, data)
    return entries


def check_archive(path, platform, license_file):
    top = os.path.basename(path)
    for suffix in (".tar.gz", ".zip"):
        if top.endswith(suffix):
            top = top[:-len(suffix)]
    entries = archive_entries(path)
    outside = [name for name in entries if not name.startswith(top + "/")]
    if outside:
        raise Failure(f"entries outside the folder {top}/: {outside}")
    found = {name[len(top) + 1:] for name in entries} - {""}
    files = [f"{folder}/{f}" for folder, names in bundle_files(platform).items() for f in names]
    files += ["LICENSE.txt", "README.txt"]
    # Archivers may leave out the entries of folders that hold something.
    compare({n for n in found if not n.endswith("/")}, set(files), f"{top}: files")
    compare(found - with_folders(files), set(), f"{top}: folders")
    if not platform.startswith("macos-"):
        for name, (is_dir, mode, _) in entries.items():
            want = 0o755 if is_dir else 0o644
            if mode is not None and stat.S_IMODE(mode) != want:
                raise Failure(f"{name} has mode {oct(stat.S_IMODE(mode))}, expected {oct(want)}")
    with open(license_file, "rb") as f:
        if entries[f"{top}/LICENSE.txt"][2] != f.read():
            raise Failure("LICENSE.txt is not the project's LICENSE")
    readme = entries[f"{top}/README.txt"][2].decode("utf-8")
    for heading in ("## Install a package", "## Using the plug-in", "## License"):
        if heading not in readme:
            raise Failure(f"README.txt lacks the section {heading!r}")
    for name in sorted(entries):
        data = entries[name][2]
        print(f"{'' if data is None else len(data):>8}  {name}")


# -- installs -------------------------------------------------------------------

def tree(root):
    """{relative path: (mode, bytes or None)} of a folder."""
    result = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            st = os.lstat(path)
            if stat.S_ISDIR(st.st_mode):
                result[rel + "/"] = (stat.S_IMODE(st.st_mode), None)
            else:
                with open(path, "rb") as f:
                    result[rel] = (stat.S_IMODE(st.st_mode), f.read())
    return result


def check_system_install(build, prefix, root):
    shutil.rmtree(prefix, ignore_errors=True)
    run(["cmake", "--install", build, "--prefix", prefix, "--strip"])
    installed, packaged = tree(prefix), tree(os.path.join(root, "usr"))
    compare(set(installed), set(packaged), f"the install into {prefix} against the package's /usr")
    differ = [p for p in installed if installed[p] != packaged[p]]
    if differ:
        raise Failure(f"different bytes or modes: {differ}")
    print(f"{len(installed)} entries in {prefix} equal the package's /usr")


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise Failure(f"{name} not in {build}/CMakeCache.txt")


def check_user_install(build, destdir):
    """The install without a prefix (the README's first command) goes into the
    user's folders, nowhere else; DESTDIR keeps it off this machine's."""
    shutil.rmtree(destdir, ignore_errors=True)
    env = dict(os.environ, DESTDIR=destdir)
    run(["cmake", "--install", build], env=env)
    expected = set()
    for folder, files in bundle_files("linux-" + os.uname().machine).items():
        target = cache_value(build, f"VT_{folder.upper()}_DIR").lstrip("/")
        expected |= {f"{target}/{f}" for f in files}
    found = {p for p in tree(destdir) if not p.endswith("/")}
    compare(found, expected, f"the install without a prefix (below DESTDIR {destdir})")
    print("\n".join(sorted(found)))


# -- Ardour ---------------------------------------------------------------------

def check_ardour_scan(folder, work):
    """Ardour's VST3 scanner, run as the DAW checks run it (a home of its own,
    a host crash judged by its stacks), finds each bundle of the folder and
    lists its one effect class under its name and vendor."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "daw"))
    from ardour_sandbox import CheckFailure, Sandbox
    import checks
    bundles = sorted(n for n in os.listdir(folder) if n.endswith(".vst3"))
    compare(set(bundles), {f"{n}.vst3" for n in VST3_NAMES}, f"bundles in {folder}")
    for bundle in bundles:
        try:
            classes, run = checks.scanned_entries(Sandbox(os.path.join(work, bundle), os.path.join(folder, bundle)))
        except CheckFailure as e:
            raise Failure(f"{bundle}: {e}")
        name = VST3_NAMES[bundle[:-len(".vst3")]]
        if [(c.get("name"), c.get("vendor")) for c in classes] != [(name, VENDOR)]:
            raise Failure(f"{bundle}: the scanner listed {classes}, expected one class {name!r} by {VENDOR}"
                          f"\n{run.output}")
        print(f"{bundle}: {name} by {VENDOR}")


COMMANDS = {
    "lintian": check_lintian,
    "deb-contents": check_deb_contents,
    "unpack": unpack,
    "archive": check_archive,
    "extract": extract,
    "system-install": check_system_install,
    "user-install": check_user_install,
    "ardour-scan": check_ardour_scan,
}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    try:
        COMMANDS[sys.argv[1]](*sys.argv[2:])
    except Failure as e:
        sys.exit(f"FAILED: {e}")
