#!/usr/bin/env python3
"""Checks of the browser build's release artefacts (scripts/package-web.sh):

  check_web_packages.py npm TGZ SOURCE_ROOT
  check_web_packages.py demo ZIP SOURCE_ROOT

npm: the Web Audio Module's npm package holds exactly the module (both
builds), its glue, the processor, the entry, the GUI and the WAM SDK it
builds on, with a manifest naming the product's package and version and no
dependency. demo: the demo
page's zip holds the page and the module, in one folder. In both, the bytes
the worklet compiles (lib/delay-modules.js) are the packaged .wasm files,
and every script, style and module a page or script loads is inside the
package: nothing is fetched from elsewhere.
"""
import json
import posixpath
import re
import sys
import tarfile
import zipfile
from pathlib import Path

LIB = ["lib/delay-engine.js", "lib/delay-modules.js", "lib/delay-node.js", "lib/delay-processor.js",
       "lib/parameter-controls.js", "lib/vt_delay.wasm", "lib/vt_delay_simd128.wasm"]
WAM = ["wam/index.js", "wam/parameter-id.js", "wam/wam-processor.js", "wam/gui.js", "wam/secure-context.js",
       "wam/sdk/index.js", "wam/sdk/LICENSE"]
DEMO = ["demo/index.html", "demo/demo.css", "demo/demo.js", "demo/plots.js", "demo/sounds.js"]


class Failure(Exception):
    pass


def compare(found, expected, what):
    if set(found) != set(expected):
        missing, extra = sorted(set(expected) - set(found)), sorted(set(found) - set(expected))
        raise Failure(f"{what}: missing {missing}, unexpected {extra}")


def npm_version(version):
    """The product's version as semver: three numbers as they are, a fourth as
    build metadata (1.4.0.1 -> 1.4.0+1)."""
    numbers = version.split(".")
    return ".".join(numbers[:3]) + "".join(f"+{n}" for n in numbers[3:])


def embedded_modules(files):
    """lib/delay-modules.js's hex texts against the .wasm files beside it."""
    text = files["lib/delay-modules.js"].decode()
    for name, wasm in (("scalar", "lib/vt_delay.wasm"), ("simd128", "lib/vt_delay_simd128.wasm")):
        match = re.search(rf"export const {name} = bytesOf\('([0-9a-f]*)'\)", text)
        if not match or bytes.fromhex(match.group(1)) != files[wasm]:
            raise Failure(f"lib/delay-modules.js: its {name} bytes are not {wasm}")
        if files[wasm][:4] != b"\0asm":
            raise Failure(f"{wasm}: not a WebAssembly module")


def references(path, text):
    """What a file loads: (specifier, where found)."""
    if path.endswith(".html"):
        return re.findall(r'(?:src|href)="([^"]+)"', text)
    found = re.findall(r"""(?:^|\s)import\s[^'"]*?from\s*'([^']+)'""", text, re.M)
    found += re.findall(r"""import\(\s*'([^']+)'\s*\)""", text)
    found += re.findall(r"""new URL\(\s*'([^']+)',\s*import\.meta\.url\)""", text)
    return found


def all_loaded_inside(files, allowed_bare=()):
    for path, data in files.items():
        if not path.endswith((".js", ".html")):
            continue
        for reference in references(path, data.decode()):
            if reference.startswith("data:") or reference in allowed_bare:
                continue
            if re.match(r"^[a-z]+:", reference) or reference.startswith("/"):
                raise Failure(f"{path}: loads {reference}, which is not in the package")
            target = posixpath.normpath(posixpath.join(posixpath.dirname(path), reference))
            if target not in files:
                raise Failure(f"{path}: loads {reference} ({target}), which is not in the package")


def check_npm(tgz, source_root):
    root = Path(source_root)
    with tarfile.open(tgz) as archive:
        files = {m.name[len("package/"):]: archive.extractfile(m).read() for m in archive.getmembers() if m.isfile()}
    compare(files, LIB + WAM + ["package.json", "README.md", "LICENSE"], tgz)
    manifest = json.loads(files["package.json"])
    identity = json.loads((root / "plugin.json").read_text())
    wanted = {"name": identity["package"] + "-wam", "version": npm_version(identity["version"]), "type": "module",
              "main": "wam/index.js", "license": identity["license"], "dependencies": None}
    for key, value in wanted.items():
        if manifest.get(key) != value:
            raise Failure(f"package.json: {key} is {manifest.get(key)!r}, not {value!r}")
    for entry in manifest["exports"].values():
        if entry[2:] not in files:
            raise Failure(f"package.json: the export {entry} is not in the package")
    if files["LICENSE"] != (root / "LICENSE").read_bytes():
        raise Failure("LICENSE: not the project's")
    embedded_modules(files)
    all_loaded_inside(files)
    print(f"{tgz}: {len(files)} files, {manifest['name']}@{manifest['version']}")


def check_demo(path, source_root):
    with zipfile.ZipFile(path) as archive:
        names = [n for n in archive.namelist() if not n.endswith("/")]
        tops = {n.split("/", 1)[0] for n in archive.namelist()}
        if len(tops) != 1:
            raise Failure(f"{path}: not one folder but {sorted(tops)}")
        top = tops.pop()
        if top + ".zip" != Path(path).name:
            raise Failure(f"{path}: its folder is {top}")
        files = {n[len(top) + 1:]: archive.read(n) for n in names}
    compare(files, LIB + DEMO + ["README.md", "LICENSE"], path)
    if files["LICENSE"] != (Path(source_root) / "LICENSE").read_bytes():
        raise Failure("LICENSE: not the project's")
    embedded_modules(files)
    all_loaded_inside(files)
    print(f"{path}: {len(files)} files in {top}/, the page loads nothing from elsewhere")


COMMANDS = {"npm": check_npm, "demo": check_demo}

if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    try:
        COMMANDS[sys.argv[1]](*sys.argv[2:])
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
