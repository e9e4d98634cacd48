#!/usr/bin/env python3
"""Every bad input of the table below is refused by the metadata check, with
the message that names its file, its field and the rule. Each case changes
one member of the shipped plugin.json or parameters.json (both good input)
and runs cmake/metadata_checks.cmake on the pair as a script; the first case
also configures a tiny project that calls vt_metadata(), to show the check
runs there before anything is generated. A table of every kind, mono or
stereo, passes, and the generator takes it.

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

# A table of every kind the rows can have, after the project's own rows
# (with ids and symbols none of them has): each is good input, and each case
# below changes one member of one of its rows.
KIND_ROWS = [dict(row, comment="") for row in [
    {"symbol": "time", "name": "Time", "unit": "ms", "minimum": 0, "maximum": 1000, "default": 250,
     "mapping": "linear", "text": "hundredths"},
    {"symbol": "cutoff", "name": "Cutoff", "unit": "Hz", "minimum": 20, "maximum": 20000, "default": 1000,
     "mapping": "log", "text": {"decimals": 0, "unit": True}},
    {"symbol": "gain", "name": "Gain", "unit": "dB", "minimum": -60, "maximum": 6, "default": 0,
     "text": {"decimals": 1, "sign": True, "unit": True}},
    {"symbol": "offset", "name": "Offset", "unit": "", "type": "int", "minimum": 0, "maximum": 48, "default": 8},
    {"symbol": "routing", "name": "Routing", "unit": "", "type": "enum", "labels": ["Normal", "Swap", "Mono"],
     "default": 0},
    {"symbol": "bypass", "name": "Bypass", "unit": "", "type": "bool", "flags": ["bypass"], "default": 0},
    {"symbol": "peak", "name": "Peak", "unit": "", "minimum": 0, "maximum": 2, "default": 0, "flags": ["readOnly"],
     "text": {"decimals": 3, "unit": False}},
    {"symbol": "trim", "name": "Trim", "unit": "dB", "minimum": -12, "maximum": 12, "step": 0.5, "default": 0,
     "flags": ["hidden"], "text": {"decimals": 1, "sign": True}},
    {"symbol": "fine", "name": "Fine", "unit": "", "minimum": 0, "maximum": 1, "step": 0.1, "default": 0.3},
    {"symbol": "mute", "name": "Mute", "unit": "", "type": "bool", "minimum": 0, "maximum": 1,
     "labels": ["Sound", "Silent"], "default": 1},
]]
_taken_ids = {int(row["id"], 16) for row in TABLE["parameters"]}
_taken_symbols = {row["symbol"] for row in TABLE["parameters"]}
_free_ids = (i for i in range(0x7A000101, 0x7B000000) if i not in _taken_ids)
for row in KIND_ROWS:
    row["id"] = f"0x{next(_free_ids):08X}"
    while row["symbol"] in _taken_symbols:
        row["symbol"] = "kind_" + row["symbol"]
    # A project whose table has a bypass row already keeps it the one.
    if any("bypass" in r.get("flags", []) for r in TABLE["parameters"]):
        row["flags"] = [f for f in row.get("flags", []) if f != "bypass"]
KINDS = {"parameters": TABLE["parameters"] + KIND_ROWS}
KIND_AT = {row["name"].lower(): len(TABLE["parameters"]) + n for n, row in enumerate(KIND_ROWS)}
LABELS_33 = [f"L{k}" for k in range(33)]

# (the row's name, lower case, its member, the member's new value or DELETE, the message's field and rule)
KIND_CASES = [
    ("cutoff", "type", "double", r'"type": a type the code has: float, int, bool or enum'),
    ("offset", "type", ["int"], r'"type": a array, where a string is wanted'),
    ("gain", "labels", ["Low", "High"], r'"labels": only a bool or an enum has labels'),
    ("routing", "labels", DELETE, r'"labels": missing \(a array is wanted\)'),
    ("routing", "labels", ["Only"], r'"labels": 2 to 32 labels'),
    ("routing", "labels", LABELS_33, r'"labels": 2 to 32 labels'),
    ("routing", "labels", ["Normal", ""], r'"labels"\[1\]: may not be empty'),
    ("routing", "labels", ["Nor;mal", "Swap"], r'"labels"\[0\]: ' + TEXT_RULE),
    ("mute", "labels", ["Sound", "Quiet", "Silent"], r'"labels": a bool\'s two labels'),
    ("routing", "maximum", 3, r'"maximum": enum rows: the maximum is 2, or left out'),
    ("routing", "minimum", -1, r'"minimum": enum rows: the minimum is 0, or left out'),
    ("mute", "maximum", 2, r'"maximum": bool rows: the maximum is 1, or left out'),
    ("routing", "default", 3, r'"default": within minimum and maximum'),
    ("offset", "minimum", 0.5, r'"minimum": a whole number'),
    ("offset", "maximum", 48.25, r'"maximum": a whole number'),
    ("offset", "default", 8.5, r'"default": a whole number'),
    ("routing", "default", 1.5, r'"default": a whole number'),
    ("mute", "default", 0.5, r'"default": a whole number'),
    ("offset", "maximum", 16777217, r'"maximum": an int\'s range within -16777216 and 16777216'),
    ("offset", "minimum", -2147483648, r'"minimum": an int\'s range within -16777216 and 16777216'),
    ("cutoff", "minimum", 0, r'"mapping": log needs a minimum above 0'),
    ("cutoff", "minimum", -20, r'"mapping": log needs a minimum above 0'),
    ("offset", "mapping", "log", r'"mapping": log is a float\'s mapping'),
    ("offset", "step", 2, r'"step": only a float has a step'),
    ("trim", "step", 0, r'"step": above 0'),
    ("trim", "step", -0.5, r'"step": above 0'),
    ("trim", "step", "0.5", r'"step": a string, where a number is wanted'),
    ("cutoff", "step", 10, r'"step": a step needs the linear mapping'),
    ("trim", "step", 0.7, r'"step": the range \(maximum - minimum\) a whole number of steps'),
    ("trim", "default", 0.25, r'"default": on a step'),
    ("fine", "default", 0.35, r'"default": on a step'),
    ("gain", "step", 0.000001, r'"step": at most 16777216 steps'),
    ("peak", "flags", ["meter"], r'"flags"\[0\]: a flag the code has: bypass, hidden or readOnly'),
    ("peak", "flags", "readOnly", r'"flags": a string, where a array is wanted'),
    ("trim", "flags", ["hidden", "hidden"], r'"flags"\[1\]: the flag hidden is used twice'),
    ("gain", "flags", ["bypass"], r'"flags"\[0\]: bypass is a bool\'s flag'),
    ("routing", "flags", ["bypass"], r'"flags"\[0\]: bypass is a bool\'s flag'),
    ("mute", "flags", ["bypass"], r'"parameters": at most one row with the bypass flag'),
    ("bypass", "text", {"decimals": 0}, r'"text": bool rows show their labels: leave the text out'),
    ("routing", "text", "hundredths", r'"text": enum rows show their labels: leave the text out'),
    ("gain", "text", {"decimals": 7}, r'"text"\."decimals": 0 to 6 decimals'),
    ("gain", "text", {"decimals": 1.5}, r'"text"\."decimals": 0 to 6 decimals'),
    ("gain", "text", {"decimals": "1"}, r'"text"\."decimals": a string, where a number is wanted'),
    ("gain", "text", {"sign": "yes"}, r'"text"\."sign": a string, where a boolean is wanted'),
    ("peak", "text", {"unit": 0}, r'"text"\."unit": a number, where a boolean is wanted'),
    ("gain", "text", "decimals", r'"text": a text rule the code has: hundredths, or an object'),
    ("gain", "text", "hundredths", r'"text": hundredths needs a minimum of 0 or more'),
    ("offset", "text", "hundredths", r'"text": hundredths is a float\'s text'),
    ("time", "maximum", 10000, r'"maximum": hundredths needs a maximum of 9999.99 or less, on a hundredth'),
    ("time", "maximum", 1000.005, r'"maximum": hundredths needs a maximum of 9999.99 or less'),
]
for name, member, value, want in KIND_CASES:
    field = "" if want.startswith('"parameters":') else rf'"parameters"\[{KIND_AT[name]}\]\.'
    CASES.append(("parameters.json", ["parameters", KIND_AT[name], member], value, field + want, KINDS))
CASES += [("plugin.json", ["channels"], value, r'"channels": ' + want) for value, want in [
    (3, r"1 \(mono\) or 2 \(stereo\)"), (0, r"1 \(mono\) or 2"), (1.5, r"1 \(mono\) or 2"),
    ("2", r"a string, where a number is wanted")]]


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


def write_case(folder, name, path, value, table=TABLE, identity=IDENTITY):
    folder.mkdir(parents=True, exist_ok=True)
    files = {"plugin.json": identity, "parameters.json": table}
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
for good, table, identity in [("good", TABLE, IDENTITY), ("every kind", KINDS, IDENTITY),
                              ("every kind in stereo", KINDS, dict(IDENTITY, channels=2)),
                              ("mono written out", TABLE, dict(IDENTITY, channels=1))]:
    rc, output = check_script(*write_case(work / good.replace(" ", "_"), None, None, None, table, identity))
    if rc != 0:
        failures.append(f"the {good} files are refused:\n{output}")
# The generator takes every kind too, and the channels into product.h.
folder = work / "every_kind_in_stereo"
rc, output = configure_project(folder, folder / "plugin.json", folder / "parameters.json")
product = next(folder.glob("build/**/product.h"), None)
if rc != 0 or not product or "#define VT_PLUGIN_CHANNELS 2" not in product.read_text(encoding="utf-8"):
    failures.append(f"every kind in stereo, in a configured project: want a product.h of 2 channels, got:\n{output}")
for n, (name, path, value, want, *base) in enumerate(CASES):
    identity, table = write_case(work / f"case{n}", name, path, value, *base)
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
