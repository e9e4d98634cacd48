#!/usr/bin/env python3
"""vt-info's reports of the test build named in German, Japanese and with
emoji: strict UTF-8, and every name as its format carries it, whole where
its field holds it and otherwise cut between characters, never into one.

    names_report_check.py <vt-info> <plugin.json> <parameters.json> <clap> <lv2> <vst3 bundle>...

with one .vst3 bundle per edition of plugin.json, in its order, and - for
<lv2> where the build has no LV2 report.
"""
import json
import re
import subprocess
import sys

FIELD = re.compile(r'([\w-]+)="([^"]*)"')


def report(tool, path):
    out = subprocess.run([tool, path], capture_output=True, check=True).stdout
    text = out.decode("utf-8")  # strict: a byte of a broken sequence fails here
    assert "\ufffd" not in text, f"{path}: a replacement character in the report"
    return [(line.split()[0], dict(FIELD.findall(line))) for line in text.splitlines() if line.strip()]


def values(lines, kind, key):
    return [fields[key] for k, fields in lines if k == kind and key in fields]


def whole_or_cut(shown, full, what):
    assert shown, f"{what}: empty"
    assert full.startswith(shown), f"{what}: {shown!r} is not the start of {full!r}"


def main():
    tool, identity_file, table_file, clap, lv2 = sys.argv[1:6]
    vst3 = sys.argv[6:]
    identity = json.load(open(identity_file, encoding="utf-8"))
    rows = json.load(open(table_file, encoding="utf-8"))["parameters"]
    editions = list(identity["editions"].values())
    assert len(vst3) == len(editions), f"{len(vst3)} bundles for {len(editions)} editions"
    for path, edition in zip(vst3, editions):
        lines = report(tool, path)
        product = identity["name"] + edition["nameSuffix"]
        assert values(lines, "factory", "vendor") == [identity["vendor"]], path
        for shown in values(lines, "class", "name"):
            whole_or_cut(shown, product, f"{path}: class name")
        assert values(lines, "parameter", "name") == [r["name"] for r in rows], path
        assert values(lines, "parameter", "unit") == [r["unit"] for r in rows], path
    lines = report(tool, clap)
    assert values(lines, "plugin", "name") == [identity["name"]], clap
    assert values(lines, "plugin", "vendor") == [identity["vendor"]], clap
    for shown, row in zip(values(lines, "parameter", "name"), rows, strict=True):
        whole_or_cut(shown, row["name"], f"{clap}: parameter name")
    if lv2 != "-":
        lines = report(tool, lv2)
        assert values(lines, "plugin", "name") == [identity["name"]], lv2
        assert values(lines, "author", "name") == [identity["vendor"]], lv2
        assert values(lines, "parameter", "name") == [r["name"] for r in rows], lv2
    print("names as every format carries them")


if __name__ == "__main__":
    main()
