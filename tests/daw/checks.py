"""The DAW checks; each raises CheckFailure with the evidence."""
import base64
import collections
import glob
import json
import os
import pathlib
import re
import struct
import xml.etree.ElementTree as ET

from ardour_sandbox import CheckFailure
import float_wav
import memcheck_report
import reference_delay
import signals
import timeline_shift

TRACK = "In"
PILOT_TRACK = "Pilot"
MASTER = "Master"
# What Ardour puts on every track and bus by itself; anything else on the
# pilot track or the master bus would be a plug-in.
BUILTIN_PROCESSORS = {"diskreader", "diskwriter", "triggerbox", "polarity", "trim", "amp", "meter", "main-outs"}
SESSION = "daw"
_TOP = pathlib.Path(__file__).resolve().parents[2]
# The identity and the parameter table of the plug-in under test (configure()
# names other files for a test build); the shipped ones by default: its
# vendor, version, VST3 category, audio channels each way and rows.
VENDOR = VERSION = CATEGORY = None
CHANNELS = 1
TABLE = []
# The output's scale: 1, or a test core's level (its row's default in %, as
# that core applies it in single precision after the line).
OUTPUT_GAIN = None


def configure(identity=_TOP / "plugin.json", parameters=_TOP / "parameters.json", output_level=None):
    global VENDOR, VERSION, CATEGORY, CHANNELS, TABLE, OUTPUT_GAIN
    ident = json.loads(pathlib.Path(identity).read_text())
    VENDOR, VERSION = ident["vendor"], ident["version"]
    # As the build reads them (cmake/metadata.cmake): "Fx" and mono where the identity is silent.
    CATEGORY = ident.get("categories", {}).get("vst3", "Fx")
    CHANNELS = int(ident.get("channels", 1))
    TABLE = json.loads(pathlib.Path(parameters).read_text())["parameters"]
    OUTPUT_GAIN = None
    if output_level:
        row = next((p for p in TABLE if p["symbol"] == output_level), None)
        if row is None:
            raise CheckFailure(f"the table has no row {output_level!r} for the output level")
        OUTPUT_GAIN = reference_delay.f32(reference_delay.f32(float(row["default"])) / reference_delay.f32(100.0))


configure()


# -- scan ---------------------------------------------------------------------

def scanned_entries(sandbox):
    """Runs the scanner on the bundle; returns the attributes of every class
    its cache lists, and the scanner's run."""
    run = sandbox.scan()
    output, log = run.output, run.log
    caches = sandbox.cache_files()
    if not caches:
        raise CheckFailure(f"the scanner wrote no cache file (log: {log}):\n{output}")
    # The scanner exits 0 whatever happens; its complaints are in the log.
    complaints = [line for line in output.splitlines()
                  if line.startswith(("[ERROR]", "[WARNING]")) or "Failed" in line or "error" in line.lower()]
    if complaints:
        raise CheckFailure(f"the scanner complained (log: {log}):\n" + "\n".join(complaints))
    entries = []
    for path in caches:
        try:
            entries += ET.parse(path).getroot().iter("VST3Info")
        except ET.ParseError as e:
            raise CheckFailure(f"cache file {path} is not valid XML: {e}")
    return [e.attrib for e in entries], run


def scanned_class(sandbox, name, uid):
    """Runs the scanner on the bundle; returns the cache entry of the effect class."""
    entries, run = scanned_entries(sandbox)
    output, log = run.output, run.log
    if len(entries) != 1:
        raise CheckFailure(f"the cache lists {len(entries)} classes, expected the one effect class "
                           f"(log: {log}):\n{output}")
    info = entries[0]
    expected = {"uid": uid, "name": name, "vendor": VENDOR, "version": VERSION, "category": CATEGORY,
                "n_inputs": str(CHANNELS), "n_outputs": str(CHANNELS),
                "n_aux_inputs": "0", "n_aux_outputs": "0", "n_midi_inputs": "0", "n_midi_outputs": "0"}
    wrong = {k: (info.get(k), v) for k, v in expected.items() if info.get(k) != v}
    if wrong:
        raise CheckFailure("cache entry differs (attribute: found, expected): "
                           + ", ".join(f"{k}: {f!r}, {v!r}" for k, (f, v) in wrong.items())
                           + f"\nentry: {info}")
    return info


def check_scan(sandbox, name, uid):
    if sandbox.format == "vst3":
        scanned_class(sandbox, name, uid)
    # The plug-in and its parameters as Ardour shows them, from a plug-in
    # made from the cache entry (VST3), or from what lilv found in LV2_PATH
    # under the URI (LV2).
    session = make_session(sandbox)
    report = run_session(sandbox, "parameters", session, plugin=plugin_id(sandbox, name, uid))
    shown = single(report, "plugin")
    io = "mono" if CHANNELS == 1 else f"{CHANNELS} channels"
    if shown != [name, str(CHANNELS), str(CHANNELS)]:
        raise CheckFailure(f"Ardour shows the plug-in as {shown[0]!r} with {shown[1]} input(s) and "
                           f"{shown[2]} output(s); expected {name!r}, {io} in and out")
    # Ardour shows plain values: the controller's mapping of normalized 0, 1
    # and the default; every row of the table, in its order, as its format
    # describes its kind.
    inputs, outputs = ardour_controls(sandbox.format)
    shown = [(r[1], float(r[2]), float(r[3]), float(r[4])) + tuple(r[5:10])
             for r in report if r and r[0] == "control"]
    if shown != inputs:
        raise CheckFailure("Ardour shows the input parameters (name, minimum, maximum, default, toggled, "
                           f"integer, enumeration, logarithmic, range steps) {shown}; the table has {inputs}")
    shown = [r[1] for r in report if r and r[0] == "output"]
    if shown != outputs:
        raise CheckFailure(f"Ardour shows the output parameters {shown}; the table has {outputs}")


def lv2_enabled_name():
    """The name the LV2 plug-in gives the bypass row's port (lv2:enabled)."""
    source = (_TOP / "formats" / "lv2" / "plugin_metadata.h").read_text()
    match = re.search(r'#define VT_LV2_PORT_ENABLED_NAME "([^"]*)"', source)
    if not match:
        raise CheckFailure("formats/lv2/plugin_metadata.h names no VT_LV2_PORT_ENABLED_NAME")
    return match.group(1)


def row_range(p):
    """A row's minimum and maximum, a switch's and a list's implied."""
    kind = p.get("type", "float")
    if kind == "bool":
        return 0.0, 1.0
    if kind == "enum":
        return 0.0, float(len(p["labels"]) - 1)
    return float(p["minimum"]), float(p["maximum"])


def ardour_controls(fmt):
    """The table's rows as Ardour shows the plug-in's controls: the inputs,
    each (name, minimum, maximum, default, toggled, integer, enumeration,
    logarithmic, range steps) as Ardour's descriptor reports them, and the
    names of the outputs (read-only rows). LV2 writes the bypass row as the
    port lv2:enabled, its value inverted, and a stepped float's number of
    values as range steps; whole numbers and lists are integer ports, lists
    enumerations, log floats logarithmic. From a VST3 step count Ardour makes
    a switch (1 step) or range steps (the values of more), integer ones for
    whole numbers and lists; it has no log scale or list from VST3, and lists
    a hidden parameter under the label "hidden"."""
    inputs, outputs = [], []
    for p in TABLE:
        flags = p.get("flags", [])
        if "readOnly" in flags:
            outputs.append(p["name"])
            continue
        kind = p.get("type", "float")
        low, high = row_range(p)
        default = float(p["default"])
        row_name = p["name"]
        values = 0  # the values of a discrete row: its steps and one
        if kind in ("int", "enum") or (kind == "float" and p.get("step")):
            values = round((high - low) / float(p.get("step", 1))) + 1
        if fmt == "lv2":
            if "bypass" in flags:
                row_name, default = lv2_enabled_name(), 1.0 - default
            described = (kind == "bool", kind in ("int", "enum"), kind == "enum", p.get("mapping") == "log",
                         values if kind == "float" else 0)
        else:
            if "hidden" in flags:
                row_name = "hidden"
            described = (kind == "bool", kind in ("int", "enum"), False, False, values)
        inputs.append((row_name, low, high, default) + tuple(str(v).lower() for v in described))
    return inputs, outputs


# -- sessions -----------------------------------------------------------------

def plugin_id(sandbox, name, uid):
    """How the session script asks Ardour for the plug-in: a VST3 class by its
    name, an LV2 plug-in by its URI."""
    return uid if sandbox.format == "lv2" else name


def make_session(sandbox, rate=signals.RATE):
    """A new session at the rate with a mono master, the mono track holding
    the test input and the mono pilot track holding the pilot; returns its
    folder. A VST3 bundle is scanned first (an LV2 bundle needs no scan:
    Ardour reads it when it starts; a sandbox with no bundle has nothing to
    scan)."""
    scanned = sandbox.cache_files() or sandbox.format == "lv2" or sandbox.bundle is None
    if not scanned:
        run = sandbox.scan()
        if not sandbox.cache_files():
            raise CheckFailure(f"the scanner wrote no cache file (log: {run.log}):\n{run.output}")
    folder = sandbox.path(f"{SESSION}-{rate}")
    sandbox.new_session(folder, SESSION, rate=rate, master_channels=1)
    report = sandbox.lua(f"prepare-{rate}", "prepare.lua", session_config(folder, rate, tracks=[TRACK, PILOT_TRACK]),
                         session_dir=folder)
    make_session_range(os.path.join(folder, SESSION + ".ardour"))
    sources = {r[1]: r[2] for r in report if len(r) == 3 and r[0] == "source"}
    for track, signal in ((TRACK, signals.test_input(rate)), (PILOT_TRACK, signals.pilot(rate))):
        source = sources.get(track)
        if source is None or not os.path.isfile(source):
            raise CheckFailure(f"the bounced region's file of the track {track!r} ({source}) does not exist")
        float_wav.write_float_wav(source, rate, signal)
    if len(set(sources.values())) != len(sources):
        raise CheckFailure(f"the tracks' regions share a file: {sources}")
    return folder, rate


def check_layout(path, tree):
    """Both tracks feed the master bus, and neither the pilot track nor the
    master bus carries a plug-in (so nothing of ours can move the pilot)."""
    for track in (TRACK, PILOT_TRACK):
        feeds = [c for port in tree.getroot().iter("Port") if port.get("name") == f"{track}/audio_out 1"
                 for c in port.iter("Connection") if c.get("other") == "Master/audio_in 1"]
        if not feeds:
            raise CheckFailure(f"{path}: the track {track!r} was saved with its output not connected to the master bus")
    for name in (PILOT_TRACK, MASTER):
        routes = [r for r in tree.getroot().iter("Route") if r.get("name") == name]
        if len(routes) != 1:
            raise CheckFailure(f"{path}: expected one route {name!r}, found {len(routes)}")
        others = [(p.get("name"), p.get("type")) for p in routes[0].findall("Processor")
                  if p.get("type") not in BUILTIN_PROCESSORS]
        if others:
            raise CheckFailure(f"{path}: the route {name!r} carries processors of its own: {others}")


def make_session_range(path):
    """Turns the range marker "session" that prepare.lua added into the
    session range, the part of the timeline ardour7-export renders. Checks
    first that the session was saved with the tracks feeding the master bus."""
    tree = ET.parse(path)
    check_layout(path, tree)
    marks = [loc for loc in tree.getroot().iter("Location")
             if loc.get("name") == "session" and loc.get("flags") == "IsRangeMarker"]
    if len(marks) != 1:
        raise CheckFailure(f"{path}: expected one range marker \"session\", found {len(marks)}")
    marks[0].set("flags", "IsSessionRange")
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def session_config(folder, rate, **extra):
    config = {"session_dir": folder, "session_name": SESSION, "rate": rate,
              "track_name": TRACK, "length": signals.length(rate)}
    config.update(extra)
    return config


def run_session(sandbox, what, session, plugin=None, steps=(), save=False):
    """Runs session.lua; a script that saves starts again from the session as
    it was if the host crashes."""
    folder, rate = session
    changes = save or any("snapshot" in step for step in steps)
    return sandbox.lua(what, "session.lua",
                       session_config(folder, rate, plugin_name=plugin, plugin_type=sandbox.format.upper(),
                                      steps=list(steps), save=save),
                       session_dir=folder if changes else None)


def single(report, kind):
    lines = [r[1:] for r in report if r and r[0] == kind]
    if len(lines) != 1:
        raise CheckFailure(f"expected one {kind!r} report from the script, got {lines}")
    return lines[0]


def values(report):
    return {r[1]: float(r[2]) for r in report if r and r[0] == "value"}


def snapshot_step(label, ms=None):
    """A step of session.lua that saves the session as the snapshot `label`
    (after setting "Delay" to ms), for ardour7-export to render."""
    step = {"label": label, "snapshot": label}
    if ms is not None:
        step["set"] = ms
    return step


def expected_render(rate, ms=None):
    """What the master bus must hold: the delay line's output for the test
    input (the input itself with no plug-in, ms None) and the pilot."""
    x = signals.test_input(rate)
    wet = x if ms is None else reference_delay.delay_line(x, rate, ms)
    if ms is not None and OUTPUT_GAIN is not None:
        wet = [reference_delay.ftz(reference_delay.f32(v * OUTPUT_GAIN)) for v in wet]
    try:
        return signals.mix(wet, signals.pilot(rate))
    except ValueError as e:
        raise CheckFailure(f"the test signals overlap at {rate} Hz with {ms!r} ms: {e}")


def render(sandbox, session, snapshot, ms, tool_prefix=(), timeout=60, inspect=None):
    """Renders the snapshot's session range with ardour7-export and compares
    it with expected_render; returns the file, its samples and the run. A
    render that is the expected one moved as a whole, the pilot track with
    it, is the host's fault and is made again (see ardour_sandbox); any other
    difference fails. inspect(run), when given, judges each run first."""
    folder, rate = session
    snapshot_file = os.path.join(folder, snapshot + ".ardour")
    check_layout(snapshot_file, ET.parse(snapshot_file))
    expected = expected_render(rate, ms)
    path = sandbox.path("export", snapshot + ".wav")
    rendered = {}

    def host_shift(run):
        if inspect:
            inspect(run)
        try:
            found, channels, samples = float_wav.read_float_wav(path)
        except float_wav.WavError as e:
            raise CheckFailure(f"{e} (log: {run.log})")
        if (found, channels, len(samples)) != (rate, 1, signals.length(rate)):
            raise CheckFailure(f"{path}: {found} Hz, {channels} channel(s), {len(samples)} samples; "
                               f"expected {rate} Hz, mono, {signals.length(rate)}")
        rendered["samples"] = samples
        if samples == expected:
            return None
        k = timeline_shift.whole_shift(samples, expected, rate)
        if k is None:
            compare_render(path, samples, expected, rate, ms)
        kept = f"{path[:-4]}.shifted-{os.path.basename(run.log)[:-4]}.wav"
        os.replace(path, kept)  # the evidence, kept beside the render made again
        return f"host shifted the render by {k} samples (pilot track)"

    run = sandbox.export(f"export-{snapshot}", folder, snapshot, path, timeout=timeout, tool_prefix=tool_prefix,
                         host_shift=host_shift)
    return path, rendered["samples"], run


def compare_render(path, samples, expected, rate, ms):
    """Fails on the first sample that differs from the expected render, saying
    whether the pilot track's pulses are where they belong (then the
    difference is in what came through the plug-in)."""
    whole, frac = reference_delay.delay_in_samples(rate, ms)
    echo = signals.IMPULSE_AT + whole
    pilot = signals.pilot(rate)
    first = next((n for n, v in enumerate(samples) if v != 0.0 and pilot[n] == 0.0), None)
    offsets = timeline_shift.pilot_offsets(samples, rate)
    if all(o == [0] for o in offsets):
        where = "the pilot track is in place"
    else:
        where = ("the pilot track's pulses are not both in place (offsets found for the pulses at "
                 + ", ".join(f"{at}: {o or 'none'}" for at, o in zip(signals.pilot_positions(rate), offsets))
                 + "), and the render is not the expected one moved as a whole")
    for n, (got, want) in enumerate(zip(samples, expected)):
        if got != want:
            window = range(max(0, n - 2), min(len(samples), n + 3))
            raise CheckFailure(
                f"{path}: delay {ms!r} ms at {rate} Hz = {whole} + {frac!r} samples: sample {n} is {got!r}, "
                f"expected {want!r} (the impulse at {signals.IMPULSE_AT} should echo at {echo} "
                f"with {expected[echo]!r}, {expected[echo + 1]!r}; first non-zero output besides the pilot "
                f"at {first}); {where}\n"
                + "\n".join(f"  [{k}] got {samples[k]!r} expected {expected[k]!r}" for k in window))


def check_value(label, held, ms):
    """Ardour's controls hold plain values in single precision: the value it
    holds must be the requested one as a binary32."""
    want = reference_delay.f32(ms)
    if held != want:
        raise CheckFailure(f"\"Delay\" at {label} is {held!r} ms, expected {want!r}")


# -- render -------------------------------------------------------------------

# Delays per session rate: a whole number of samples and a fractional one at
# 48 kHz; the fractional one again at 44.1 kHz, where it falls elsewhere
# (542.43 samples instead of 590.4), so the host's rate must reach the line.
RENDERS = ((48000, (250.0, 12.3)), (44100, (12.3,)))


def snapshot_name(rate, ms):
    return f"{rate}Hz-{ms:g}ms".replace(".", "_")


def check_render(sandbox, name, uid):
    for rate, delays in RENDERS:
        session = make_session(sandbox, rate)
        steps = [snapshot_step(snapshot_name(rate, ms), ms) for ms in delays]
        report = run_session(sandbox, f"set-{rate}", session, plugin=plugin_id(sandbox, name, uid), steps=steps)
        held = values(report)
        for ms, step in zip(delays, steps):
            check_value(step["label"], held[step["label"]], ms)
            render(sandbox, session, step["snapshot"], held[step["label"]])


# -- state --------------------------------------------------------------------

STATE_MS = 123.45


def vst3_chunks(blob):
    """The chunks of the VST3 preset record Ardour saves for a plug-in: header
    "VST3", version, class id (32 hex digits), offset of the chunk list; the
    list is "List", a count and (id, offset, size) entries."""
    if len(blob) < 48 or blob[0:4] != b"VST3":
        raise CheckFailure(f"saved plug-in state is not a VST3 preset record: {blob[:16]!r}")
    class_id = blob[8:40].decode("ascii", "replace")
    list_at = struct.unpack_from("<q", blob, 40)[0]
    if blob[list_at:list_at + 4] != b"List":
        raise CheckFailure(f"saved plug-in state has no chunk list at {list_at}")
    count = struct.unpack_from("<i", blob, list_at + 4)[0]
    chunks = {}
    for i in range(count):
        cid, offset, size = struct.unpack_from("<4sqq", blob, list_at + 8 + 20 * i)
        chunks[cid.decode("ascii", "replace")] = blob[offset:offset + size]
    return class_id, chunks


def session_file(session):
    return os.path.join(session[0], SESSION + ".ardour")


def saved_plugin(session):
    """(processor element, class id, chunks) of the one VST3 plug-in in the session file."""
    path = session_file(session)
    root = ET.parse(path).getroot()
    processors = [e for e in root.iter("Processor") if e.get("type") == "vst3"]
    if len(processors) != 1:
        raise CheckFailure(f"{path} holds {len(processors)} VST3 plug-ins, expected one")
    chunk = processors[0].find("vst3/chunk")
    if chunk is None or not (chunk.text or "").strip():
        raise CheckFailure(f"{path} holds no saved state for the plug-in")
    return (processors[0],) + vst3_chunks(base64.b64decode(chunk.text))


def state_record(ms):
    """The record the component saves with "Delay" at ms and every other row at
    its default: the 4-byte one for a table of the one "delay" row, otherwise
    the versioned one (marker, version 1, count, then id and value per row)."""
    if len(TABLE) == 1 and TABLE[0]["symbol"] == "delay":
        return struct.pack("<f", ms)
    record = struct.pack("<III", 0x7FF15456, 1, len(TABLE))
    for p in TABLE:
        record += struct.pack("<If", int(p["id"], 16), ms if p["symbol"] == "delay" else float(p["default"]))
    return record


def check_saved_state(session, uid, ms):
    """The component's state as saved: exactly the record of the table, with
    "Delay" at ms (little-endian binary32) and the other rows at their defaults."""
    processor, class_id, chunks = saved_plugin(session)
    if class_id != uid or processor.get("unique-id") != uid:
        raise CheckFailure(f"saved state names class {class_id}, the plug-in {processor.get('unique-id')}; "
                           f"expected {uid}")
    record = chunks.get("Comp")
    want = state_record(ms)
    if record != want:
        raise CheckFailure(f"saved component state is {record.hex() if record is not None else None}, "
                           f"expected {want.hex()} ({ms!r} ms); chunks: {sorted(chunks)}")


def forget_host_copies(session):
    """Sets Ardour's own copies of the value in the session file (the port value
    and the control's value) to 0, so that only the plug-in's saved state can
    bring the delay back."""
    path = session_file(session)
    tree = ET.parse(path)
    changed = 0
    for processor in tree.getroot().iter("Processor"):
        if processor.get("type") != "vst3":
            continue
        for node in list(processor.iter("Port")) + list(processor.iter("Controllable")):
            node.set("value", "0")
            changed += 1
    if changed != 2 * len(TABLE):
        raise CheckFailure(f"{path}: expected one port and one control value per parameter, found {changed}")
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def check_saved_port(session, uri, ms):
    """An LV2 plug-in's state is its control port: the session keeps the
    "delay" port's value, which must be the value set, as a binary32."""
    path = session_file(session)
    processors = [e for e in ET.parse(path).getroot().iter("Processor") if e.get("type") == "lv2"]
    if len(processors) != 1 or processors[0].get("unique-id") != uri:
        raise CheckFailure(f"{path} holds {[p.get('unique-id') for p in processors]} as LV2 plug-ins, "
                           f"expected the one {uri}")
    ports = [p for p in processors[0].iter("Port") if p.get("symbol") == "delay"]
    if len(ports) != 1:
        raise CheckFailure(f"{path}: expected one saved value of the port \"delay\", found {len(ports)}")
    saved = reference_delay.f32(float(ports[0].get("value")))
    if saved != ms:
        raise CheckFailure(f"{path}: the port \"delay\" is saved as {ports[0].get('value')}, expected {ms!r}")


def check_state(sandbox, name, uid):
    session = make_session(sandbox)
    set_step = {"label": "set", "set": STATE_MS}
    report = run_session(sandbox, "set-and-save", session, plugin=plugin_id(sandbox, name, uid),
                         steps=[set_step], save=True)
    held = values(report)["set"]
    check_value("save", held, STATE_MS)
    if sandbox.format == "lv2":
        check_saved_port(session, uid, held)
    else:
        check_saved_state(session, uid, held)
        forget_host_copies(session)

    # Restored twice, by two fresh processes: as Ardour shows the value, and as the plug-in renders.
    report = run_session(sandbox, "reopen", session, steps=[{"label": "restored"}])
    restored = values(report)["restored"]
    if restored != held:
        raise CheckFailure(f"\"Delay\" after reopening is {restored!r} ms, saved {held!r}")
    render(sandbox, session, SESSION, held)


# -- memcheck -----------------------------------------------------------------

MEMCHECK_MS = 12.3
MEMCHECK = ["valgrind", "--tool=memcheck", "--xml=yes", "--xml-file=memcheck.xml", "--num-callers=40",
            "--track-origins=yes", "--leak-check=full", "--show-leak-kinds=definite",
            "--errors-for-leak-kinds=definite"]


def render_once(sandbox, name, uid, ms, **render_options):
    """One 48 kHz session with "Delay" at ms, rendered once (render_options as render takes them)."""
    session = make_session(sandbox)
    step = snapshot_step(snapshot_name(session[1], ms), ms)
    report = run_session(sandbox, "set", session, plugin=plugin_id(sandbox, name, uid), steps=[step])
    held = values(report)[step["label"]]
    check_value(step["label"], held, ms)
    render(sandbox, session, step["snapshot"], held, **render_options)


def check_memcheck(sandbox, name, uid):
    """One render of the impulse through the plug-in, ardour7-export run under
    valgrind memcheck: no error report may have a frame of the module under
    test on any of its stacks (where it happened, where the memory was
    allocated or freed, where an uninitialised value came from). Ardour's own
    reports are listed and let pass."""
    render_once(sandbox, name, uid, MEMCHECK_MS, tool_prefix=MEMCHECK, timeout=900,
                inspect=lambda run: check_memcheck_report(sandbox, run))


def check_memcheck_report(sandbox, run):
    """The valgrind report of one run, read before its samples are compared."""
    xml = os.path.join(run.folder, "memcheck.xml")
    try:
        errors = memcheck_report.read_errors(xml)
    except (OSError, ET.ParseError) as e:
        raise CheckFailure(f"no valgrind report to read in {xml}: {e} (log: {run.log})")
    ours = [e for e in errors if e.frames_in(sandbox.modules)]
    hosts = [e for e in errors if e not in ours]
    kinds = collections.Counter((e.kind, e.site()) for e in hosts)
    for (kind, site), count in sorted(kinds.items()):
        print(f"host's own, not ours: {count} x {kind} in {site}")
    if ours:
        raise CheckFailure(f"valgrind reports {len(ours)} error(s) with the module under test on the stack "
                           f"(report: {xml}):\n" + "\n".join(str(e) for e in ours))


# -- asan ---------------------------------------------------------------------

def check_asan(sandbox, name, uid):
    """One render through a copy of the module built with AddressSanitizer
    (and the undefined-behaviour checks), every Ardour step with ASan's
    runtime preloaded: a report with a frame of ours fails the step that
    made it (ardour_sandbox); the samples must be the delay line's."""
    if sandbox.preload is None:
        raise CheckFailure("the instrumented module needs AddressSanitizer's runtime preloaded")
    plain = [m for m in sandbox.modules if b"__asan_init" not in open(m, "rb").read()]
    if plain or not sandbox.modules:
        raise CheckFailure(f"not built with AddressSanitizer: {plain or sandbox.bundle}")
    render_once(sandbox, name, uid, MEMCHECK_MS)


CHECKS = {"scan": check_scan, "render": check_render, "state": check_state, "memcheck": check_memcheck,
          "asan": check_asan}


def _check_realtime(sandbox, name, uid):
    import realtime_check  # it uses this module's table
    realtime_check.check_realtime(sandbox, name, uid)


CHECKS["realtime"] = _check_realtime
