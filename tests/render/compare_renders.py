#!/usr/bin/env python3
"""Compares the session renders of several builds bit for bit.

    compare_renders.py REFERENCE_BUILD OTHER_BUILD...

Each build's render/ folder holds one file per module (<format>.<module>.f32,
native 32-bit floats, written by the render test). Every other build must
hold the same files, each identical to the reference's; the first differing
sample of a file is reported with both values and their bit patterns.

A browser's render (<build>/web, written by the browser tests) holds only
web.f32, the session a browser plays in render quanta; it is compared on that
file alone. Natively, every build renders that session too.
"""
import struct
import sys
from pathlib import Path


BROWSER_RENDER = "web.f32"


def renders(build: Path) -> dict:
    folder = build / "render"
    files = {p.name: p.read_bytes() for p in sorted(folder.glob("*.f32"))}
    if not files:
        sys.exit(f"{folder}: no renders (did the build's tests run?)")
    return files


def first_difference(a: bytes, b: bytes) -> str:
    for i in range(0, min(len(a), len(b)) - 3, 4):
        if a[i:i + 4] != b[i:i + 4]:
            (x,), (y,) = struct.unpack("<f", a[i:i + 4]), struct.unpack("<f", b[i:i + 4])
            return f"sample {i // 4}: {x!r} (0x{a[i:i + 4][::-1].hex()}) against {y!r} (0x{b[i:i + 4][::-1].hex()})"
    return f"lengths {len(a) // 4} and {len(b) // 4} samples"


def main(argv: list) -> int:
    if len(argv) < 3:
        sys.exit(__doc__)
    reference_build = Path(argv[1])
    reference = renders(reference_build)
    faults = []
    for other_build in map(Path, argv[2:]):
        other = renders(other_build)
        expected = reference.keys()
        if other.keys() == {BROWSER_RENDER}:
            expected = {BROWSER_RENDER}
        for name in sorted(expected - other.keys()):
            faults.append(f"{other_build}: no {name}")
        for name in sorted(other.keys() - reference.keys()):
            faults.append(f"{other_build}: {name} has no counterpart in {reference_build}")
        for name in sorted(expected & other.keys()):
            if reference[name] != other[name]:
                faults.append(f"{other_build}/render/{name}: {first_difference(reference[name], other[name])}")
            else:
                print(f"{other_build}/render/{name}: identical ({len(other[name]) // 4} samples)")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
