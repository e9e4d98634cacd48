#!/usr/bin/env python3
"""The shipped plug-in as hosts read it, compared byte for byte with the files
saved from the release it must stay identical to: moduleinfo.json, the VST3
class and parameter records, the .ttl files, the CLAP descriptor and
parameter records, and the renders of the fixed session.

    compare_shipped.py <build> <dump program> <saved folder>

Only for the shipped identity and table: a project of one's own saves its
own files (or drops this test)."""
import hashlib
import json
import pathlib
import subprocess
import sys


def main():
    build, dump, saved = (pathlib.Path(a) for a in sys.argv[1:4])
    bad = []

    def same(label, got, want_file):
        want = (saved / want_file).read_bytes()
        if got != want:
            bad.append(f"{label} differs from {want_file}")

    identity = json.loads((pathlib.Path(__file__).resolve().parents[2] / "plugin.json").read_text())
    for edition in (e["bundle"] for e in identity["editions"].values()):
        bundle = build / f"{edition}.vst3"
        same(f"{edition} moduleinfo.json", (bundle / "Contents/Resources/moduleinfo.json").read_bytes(),
             f"moduleinfo.{edition}.json")
        module = next((bundle / "Contents").glob("*-linux")) / f"{edition}.so"
        same(f"{edition} records", subprocess.run([dump, "vst3", module], check=True, capture_output=True).stdout,
             f"vst3.{edition}.txt")
    plugin = identity["bundle"]
    for ttl in ("manifest.ttl", f"{plugin}.ttl"):
        same(ttl, (build / f"{plugin}.lv2" / ttl).read_bytes(), ttl)
    same("CLAP records", subprocess.run([dump, "clap", build / f"{plugin}.clap"], check=True,
                                        capture_output=True).stdout, f"clap.{plugin}.txt")
    for line in (saved / "renders.sha256").read_text().splitlines():
        digest, name = line.split()
        render = build / "render" / name
        if not render.exists():
            bad.append(f"no render {name} (run the test RenderSession first)")
        elif hashlib.sha256(render.read_bytes()).hexdigest() != digest:
            bad.append(f"render {name} differs from the saved release's")
    for b in bad:
        print(b)
    print("the shipped plug-in is as saved" if not bad else f"{len(bad)} difference(s)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
