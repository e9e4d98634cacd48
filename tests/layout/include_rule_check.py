#!/usr/bin/env python3
"""The dependency rules of the tree: the code every format shares
(format_common/) and the effect cores (effects/) include nothing from
formats/, the shared code includes nothing from effects/ either (it knows
a core only by the contract it declares) and holds no word of the one
effect this project ships, and no format's folder includes a file from
another format's folder. Each quoted include is found the way the build finds it: beside the
including file, then in the include folders of its own part of the tree.
VST3's own parts stay in formats/vst3/: the binding (vst3*.h), the class ids
the build generates (vst3_class_ids.h) and the STEINBERG_UID macro are
reached from nowhere else."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
sources = ("*.h", "*.hpp", "*.c", "*.cpp")


def files(folder):
    for pattern in sources:
        yield from folder.rglob(pattern)


def search_roots(path):
    """Folders a quoted include of this file may be found in, in order."""
    rel = path.relative_to(root)
    common = [root / "format_common", root / "dsp"] + sorted((root / "effects").glob("*"))
    if rel.parts[0] == "formats":
        own = root / "formats" / rel.parts[1]
        return [path.parent, own] + sorted(p for p in own.rglob("binding") if p.is_dir()) + common
    return [path.parent] + common


format_roots = [f for own in sorted((root / "formats").glob("*"))
                for f in [own] + sorted(p for p in own.rglob("*") if p.is_dir())]
failures = []
checked = [root / "format_common"] + sorted((root / "effects").glob("*")) + sorted((root / "formats").glob("*"))
vst3_only = re.compile(r"^(vst3[a-z_]*\.h|vst3_class_ids\.h)$")
# The shipped effect's own word, which the shared code leaves to its core.
effect_word = re.compile("delay", re.I)
for folder in checked:
    for path in files(folder):
        text = path.read_text(encoding="utf-8", errors="replace")
        origin = path.relative_to(root)
        in_vst3 = origin.parts[:2] == ("formats", "vst3")
        if origin.parts[0] == "format_common" and effect_word.search(str(origin) + "\n" + text):
            failures.append(f"{origin}: shared code speaks of the shipped effect")
        if not in_vst3 and "STEINBERG_UID" in text:
            failures.append(f"{origin}: uses STEINBERG_UID outside formats/vst3")
        for name in include.findall(text):
            if not in_vst3 and vst3_only.match(pathlib.PurePosixPath(name).name):
                failures.append(f"{origin}: includes {name}, which only formats/vst3 may")
                continue
            found = next((r / name for r in search_roots(path) if (r / name).is_file()), None)
            if found is None:
                # Not in reach of the build's include folders: it is a system
                # header, unless it lies in some format's folder, which the
                # file could only see through a wrong include folder.
                found = next((r / name for r in format_roots if (r / name).is_file()), None)
            if found is None:
                continue
            target = found.resolve().relative_to(root)
            if origin.parts[0] in ("format_common", "effects") and target.parts[0] == "formats":
                failures.append(f"{origin}: shared code includes {target}")
            elif origin.parts[0] == "format_common" and target.parts[0] == "effects":
                failures.append(f"{origin}: shared code includes the effect core's {target}")
            elif origin.parts[0] == "formats" and target.parts[0] == "formats" and target.parts[1] != origin.parts[1]:
                failures.append(f"{origin}: includes {target} from another format")

for line in failures:
    print(line)
print(f"include rule: {len(failures)} violation(s)")
sys.exit(1 if failures else 0)
