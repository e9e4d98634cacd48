#!/usr/bin/env python3
"""Every bad input of the table below is refused by the metadata check, with
the message that names its file, its field and the rule. Each case changes
one member of the shipped plugin.json or parameters.json (both good input)
and runs cmake/metadata_checks.cmake on the pair as a script; the first case
also configures a tiny project that calls vt_metadata(), to show the check
runs there before anything is generated.

    bad_metadata_test.py <cmake> <source root> <work folder>
"""
import copy
import json
import pathlib
import re
import shutil
import subprocess
import sys

cmake, root, work = sys.argv[1], pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]).resolve()
IDENTITY = json.loads((root / "plugin.json").read_text(encoding="utf-8"))
# A project may keep one VST3 edition; the cases of a second one then meet a
# copy of the first, with a bundle and class ids of its own.
_first = next(iter(IDENTITY["editions"].values()))
IDENTITY["editions"].setdefault("fxpp_delay", dict(
    _first, nameSuffix=" (C++)", bundle=_first["bundle"] + "_second",
    vst3ComponentId="0123456789ABCDEF0123456789ABCDEF", vst3ControllerId="FEDCBA9876543210FEDCBA9876543210"))
TABLE = json.loads((root / "parameters.json").read_text(encoding="utf-8"))
ROW = TABLE["parameters"][0]
DELETE = object()

TEXT_RULE = r"no quote \(\"\), backslash, semicolon or control character"
URI_RULE = r"a URI: a scheme"

# (file, path of the member, its new value or DELETE, the message's field and rule)
CASES = [
    ("plugin.json", ["name"], 'A "quoted" name', r'"name": ' + TEXT_RULE),
    ("plugin.json", ["vendor"], "Back\\slash", r'"vendor": ' + TEXT_RULE),
    ("plugin.json", ["description"], "Two\nlines", r'"description": ' + TEXT_RULE),
    ("plugin.json", ["name"], "Semi;colon", r'"name": ' + TEXT_RULE),
    ("plugin.json", ["editions", "fxpp_delay", "nameSuffix"], " (C++)\t", r'"nameSuffix": ' + TEXT_RULE),
    ("plugin.json", ["name"], "", r'"name": may not be empty'),
    ("plugin.json", ["vendor"], DELETE, r'"vendor": missing \(a string is wanted\)'),
    ("plugin.json", ["version"], 1, r'"version": a number, where a string is wanted'),
    ("plugin.json", ["version"], "1.2", r'"version": three or four numbers'),
    ("plugin.json", ["version"], "1.2.3.4.5", r'"version": three or four numbers'),
    ("plugin.json", ["version"], "v1.0.0", r'"version": three or four numbers'),
    ("plugin.json", ["url"], "www.example.com", r'"url": ' + URI_RULE),
    ("plugin.json", ["lv2Uri"], "https://example.com/a b", r'"lv2Uri": ' + URI_RULE),
    ("plugin.json", ["licenseUrl"], 'https://example.com/"x"', r'"licenseUrl": ' + URI_RULE),
    ("plugin.json", ["email"], "nobody", r'"email": an address'),
    ("plugin.json", ["license"], "MIT License", r'"license": an SPDX identifier'),
    ("plugin.json", ["package"], "Bad Package", r'"package": a package name'),
    ("plugin.json", ["clapId"], "nodots", r'"clapId": a reverse domain name'),
    ("plugin.json", ["bundle"], "../outside", r'"bundle": a file name'),
    ("plugin.json", ["editions", "fx_delay", "bundle"], "a/b", r'"editions"\."fx_delay"\."bundle": a file name'),
    ("plugin.json", ["editions", "fxpp_delay", "bundle"], IDENTITY["editions"]["fx_delay"]["bundle"],
     r'"editions"\."fxpp_delay"\."bundle": the bundle \S+ is used twice'),
    ("plugin.json", ["editions", "fx_delay", "vst3ComponentId"], "2656CC61", r'"vst3ComponentId": a class id: 32 hex digits'),
    ("plugin.json", ["editions", "fx_delay", "vst3ControllerId"], "Z" * 32, r'"vst3ControllerId": a class id'),
    ("plugin.json", ["editions", "fxpp_delay", "vst3ComponentId"], IDENTITY["editions"]["fx_delay"]["vst3ComponentId"],
     r'"editions"\."fxpp_delay"\."vst3ComponentId": the class id \w+ is used twice'),
    ("plugin.json", ["editions"], {}, r'"editions": at least one edition'),
    ("plugin.json", ["editions"], [], r'"editions": a array, where a object is wanted'),
    ("plugin.json", ["categories", "vst3"], "Fx||Delay", r'"categories"\."vst3": VST3 subcategories'),
    ("plugin.json", ["categories", "clap"], [], r'"categories"\."clap": at least one feature'),
    ("plugin.json", ["categories", "clap"], ["audio-effect", ""], r'"categories"\."clap"\[1\]: may not be empty'),
    ("plugin.json", ["categories", "lv2"], "DelayPlugin", r'"categories"\."lv2": an LV2 plug-in class'),
    ("plugin.json", ["stateRecord", "shortRow"], "no_such_row", r'"stateRecord"\."shortRow": the symbol of a row'),
    ("parameters.json", ["parameters", 0, "symbol"], "2 bad-sym", r'"parameters"\[0\]\."symbol": an LV2 symbol'),
    ("parameters.json", ["parameters", 0, "name"], "", r'"parameters"\[0\]\."name": may not be empty'),
    ("parameters.json", ["parameters", 0, "unit"], 'm"s', r'"parameters"\[0\]\."unit": ' + TEXT_RULE),
    ("parameters.json", ["parameters", 0, "comment"], "back\\slash", r'"parameters"\[0\]\."comment": ' + TEXT_RULE),
    ("parameters.json", ["parameters", 0, "id"], "0xFFFFFFFF", r'"parameters"\[0\]\."id": below 0x80000000'),
    ("parameters.json", ["parameters", 0, "id"], "0x80000000", r'"parameters"\[0\]\."id": below 0x80000000'),
    ("parameters.json", ["parameters", 0, "id"], "0x000180000000", r'"parameters"\[0\]\."id": below 0x80000000'),
    ("parameters.json", ["parameters", 0, "id"], "19151A83", r'"parameters"\[0\]\."id": a hex number'),
    ("parameters.json", ["parameters", 1], dict(ROW, symbol="other"),
     r'"parameters"\[1\]\."id": the id 0x0*' + ROW["id"][2:].lstrip("0").upper() + " is used twice"),
    ("parameters.json", ["parameters", 1], dict(ROW, symbol="other", id=ROW["id"].lower().replace("0x", "0x000")),
     r'"parameters"\[1\]\."id": the id 0x0*' + ROW["id"][2:].lstrip("0").upper() + " is used twice"),
    ("parameters.json", ["parameters", 1], dict(ROW, id="0x00000001" if ROW["id"] != "0x00000001" else "0x00000002"),
     r'"parameters"\[1\]\."symbol": the symbol ' + ROW["symbol"] + " is used twice"),
    ("parameters.json", ["parameters", 0, "minimum"], "0", r'"parameters"\[0\]\."minimum": a string, where a number is wanted'),
    ("parameters.json", ["parameters", 0, "maximum"], DELETE, r'"parameters"\[0\]\."maximum": missing \(a number is wanted\)'),
    ("parameters.json", ["parameters", 0, "maximum"], ROW["minimum"], r'"parameters"\[0\]\."maximum": above the minimum'),
    ("parameters.json", ["parameters", 0, "default"], ROW["maximum"] + 0.5, r'"parameters"\[0\]\."default": within minimum and maximum'),
    ("parameters.json", ["parameters", 0, "mapping"], "logarithmic", r'"parameters"\[0\]\."mapping": a mapping the code has: linear'),
    ("parameters.json", ["parameters", 0, "text"], "tenths", r'"parameters"\[0\]\."text": a text rule the code has: hundredths'),
    ("parameters.json", ["parameters"], [], r'"parameters": at least one parameter'),
    ("parameters.json", ["parameters"], DELETE, r'"parameters": missing \(a array is wanted\)'),
]


def changed(document, path, value):
    document = copy.deepcopy(document)
    at = document
    for key in path[:-1]:
        at = at[key]
    key = path[-1]
    if value is DELETE:
        del at[key]
    elif isinstance(at, list) and key == len(at):
        at.append(value)
    else:
        at[key] = value
    return document


def write_case(folder, name, path, value):
    folder.mkdir(parents=True, exist_ok=True)
    files = {"plugin.json": IDENTITY, "parameters.json": TABLE}
    if name:
        files[name] = changed(files[name], path, value)
    for file, document in files.items():
        (folder / file).write_text(json.dumps(document, indent=2, ensure_ascii=False), encoding="utf-8")
    return folder / "plugin.json", folder / "parameters.json"


def check_script(identity, table):
    run = subprocess.run([cmake, f"-DIDENTITY={identity}", f"-DPARAMETERS={table}", "-P",
                          str(root / "cmake" / "metadata_checks.cmake")], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def configure_project(folder, identity, table):
    source = folder / "project"
    source.mkdir(parents=True, exist_ok=True)
    (source / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.20)\nproject(metadata_check NONE)\n"
        f'include("{(root / "cmake" / "metadata.cmake").as_posix()}")\n'
        f'vt_metadata(vt_metadata IDENTITY "{identity.as_posix()}" PARAMETERS "{table.as_posix()}")\n')
    run = subprocess.run([cmake, "-S", str(source), "-B", str(folder / "build")], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


shutil.rmtree(work, ignore_errors=True)
failures = []
rc, output = check_script(*write_case(work / "good", None, None, None))
if rc != 0:
    failures.append(f"the good files are refused:\n{output}")
for n, (name, path, value, want) in enumerate(CASES):
    identity, table = write_case(work / f"case{n}", name, path, value)
    rc, output = check_script(identity, table)
    pattern = re.escape(str(work / f"case{n}" / name)) + r": (?:\S*\.)?" + want
    faults = re.findall(r"^ +(\S+\.json: .*)$", output, re.M)
    if rc == 0 or not re.search(pattern, output):
        failures.append(f"case {n} ({name} {path}): want /{want}/, got (rc {rc}):\n{output}")
    elif len(faults) != 1:
        failures.append(f"case {n} ({name} {path}): one fault wanted, got {faults}")
    if n == 0:
        rc, output = configure_project(work / f"case{n}", identity, table)
        if rc == 0 or not re.search(pattern, output) or (work / f"case{n}" / "build" / "metadata").exists():
            failures.append(f"case 0 in a configured project: want /{want}/ and nothing generated, got:\n{output}")

for line in failures:
    print(line)
print(f"bad metadata: {len(CASES)} case(s), {len(failures)} failure(s)")
sys.exit(1 if failures else 0)
