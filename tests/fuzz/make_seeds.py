#!/usr/bin/env python3
"""Writes the seed corpora in corpus/<target>/: a few hand-made cases per
target in the input layout its source file describes. Run it again after a
layout change; the fuzzer grows its own corpus from these."""
import base64
import json
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))

# The delay row of the parameter table the plug-in is built from: its id, and
# its range for the normalized values a VST3 host sends.
with open(os.path.join(here, '..', '..', 'parameters.json')) as table:
    DELAY = next(row for row in json.load(table)['parameters'] if row['symbol'] == 'delay')
DELAY_ID = int(DELAY['id'], 16)


def normalized(ms):
    return (ms - DELAY['minimum']) / (DELAY['maximum'] - DELAY['minimum'])


def f32(v):
    return struct.pack('<f', v)


def f64(v):
    return struct.pack('<d', v)


def u16(v):
    return struct.pack('<H', v)


def i32(v):
    return struct.pack('<i', v)


def u32(v):
    return struct.pack('<I', v)


def utf16(text):
    return text.encode('utf-16-le', 'surrogatepass')


inf, nan = float('inf'), float('nan')


def claim(n=None, power=None, delivers=False):
    """The [length] byte: n bytes, or 2^power (power 41..63: 2^31 + power - 52)."""
    code = n if power is None else 64 | power
    return code | (128 if delivers else 0)


def state(path=0, faults=0, cap=0, fail_at=0, seek_mode=0, start=0, length=None, previous=250.0, stream=b''):
    if length is not None:
        faults |= 128
    return bytes([path, faults, cap, fail_at, seek_mode, start, length or 0]) + f32(previous) + stream


def text(mode=0, end=0, pid=DELAY_ID, value=0.5, units=''):
    return bytes([mode, end]) + struct.pack('<I', pid) + f64(value) + utf16(units)


def block(size, layout, buses, palette=(), changes=None):
    """A process-call operation; changes is (queues), each (flags, points)."""
    out = bytes([0]) + u16(size) + bytes([layout | (0x80 if changes is not None else 0)]) + bytes(buses)
    out += bytes([len(palette)]) + b''.join(f32(v) for v in palette)
    if changes is not None:
        out += bytes([len(changes)])
        for flags, points in changes:
            out += bytes([flags | (len(points) << 4)])
            out += b''.join(i32(o) + f64(v) for o, v in points)
    return out


def lv2_run(size, ports, control, palette=()):
    """A run operation: ports bit 0 input, 1 output, 2 control, 3 in place."""
    return bytes([0]) + u16(size) + bytes([ports]) + f32(control) + bytes([len(palette)]) + \
        b''.join(f32(v) for v in palette)


def clap_events(events=(), head=0):
    """Events: (kind, time, value); kind 0 a "Delay" value, 1 another id, 2 a
    modulation, 3 another space; | 8 declared short."""
    out = bytes([len(events) | head])
    for kind, time, value in events:
        out += bytes([kind, 0]) + struct.pack('<I', time) + f64(value)
    return out


def clap_block(frames, layout, ports, palette=(), events=(), head=0):
    return bytes([0]) + u16(frames) + bytes([layout]) + bytes(ports) + bytes([len(palette)]) + \
        b''.join(f32(v) for v in palette) + clap_events(events, head)


def clap_faults(per_call=None, fail_from=None, over_report=False):
    f = 7 if per_call is None else per_call
    if fail_from is not None:
        f |= 0x40 | (fail_from << 3)
    return f | (0x80 if over_report else 0)


def versioned(entries):
    """A versioned state record of (id, value) entries."""
    return u32(0x7FF15456) + u32(1) + u32(len(entries)) + b''.join(u32(i) + f32(v) for i, v in entries)


def clap_load(record, **faults):
    return bytes([4, clap_faults(**faults), len(record)]) + record


ONE_EACH = 0x02 | 0x08  # one input bus, one output bus
seeds = {
    'fuzz_state': {
        'record_500': state(stream=f32(500)),
        'record_minus_inf': state(stream=f32(-inf)),
        'record_nan': state(stream=f32(nan)),
        'record_minus_zero': state(stream=f32(-0.0)),
        'five_bytes': state(stream=f32(500) + b'\0'),
        'controller_eight_bytes': state(path=2, stream=f32(1000) + f32(3)),
        'short_reads': state(faults=1, cap=2, stream=f32(500)),
        'read_fails_at_byte_3': state(faults=2, fail_at=3, stream=f32(500)),
        'seek_to_end_fails': state(faults=16, seek_mode=2, stream=f32(500)),
        'starts_midway_error_code': state(faults=8 | 64, start=3, stream=f32(750)),
        'short_write_on_save': state(path=1 | 4, stream=f32(2000)),
        'claims_2p40_holds_4': state(length=claim(power=40), stream=f32(500)),
        'controller_claims_2p40_holds_4': state(path=2, length=claim(power=40), stream=f32(500)),
        'controller_2p31_delivered': state(path=3, length=claim(power=31, delivers=True), stream=f32(700)),
        'controller_int32_max_delivered': state(path=2, length=claim(power=51, delivers=True), stream=f32(9)),
        'claims_5_holds_4': state(path=2, length=claim(5), stream=f32(500)),
        'claims_4_holds_8': state(length=claim(4), stream=f32(500) + f32(1)),
        'claims_4_holds_3': state(path=2, length=claim(4), stream=f32(500)[:3]),
        'controller_2p40_reads_capped': state(path=2, faults=1, cap=3, length=claim(power=40), stream=f32(1)),
    },
    'fuzz_text': {
        'plain_500': text(units='500'),
        'signed_fraction': text(value=-0.012345, units='-12.345'),
        'unterminated_point': text(mode=2, end=0x20, value=0.0003, units='5.'),
        'full_width_digits': text(mode=1, value=1.0, units='\uff11\uff12'),
        'arabic_indic_digit': text(value=nan, units='1\u0665'),
        'surrogate_pair': text(mode=1, value=inf, units='7\ud83d\ude00'),
        'unpaired_surrogate': text(mode=2, value=1e300, units='.5\udc00'),
        'another_id': text(mode=4, pid=0, units='42'),
        'long_digits': text(value=-1e-300, units='9' * 400),
    },
    'fuzz_process': {
        # edition 0, both buses, 1000 Hz: a change before and after the block
        'changes_around_a_block': bytes([6, 0]) + block(64, ONE_EACH, [1, 1], changes=[
            (0, [(0, normalized(5)), (10, normalized(10))])]) + block(64, ONE_EACH, [1, 1]),
        # edition 1, 44100 Hz, in place with FTZ on, odd samples, out-of-range values
        'in_place_odd_values': bytes([7, 3]) + block(300, ONE_EACH | 1 | 0x20, [1, 1],
                                                      palette=[nan, inf, -inf, 1e-45, -0.0, 1.0],
                                                      changes=[(0, [(0, 1.5)]), (0, [(0, nan), (5, -0.2)])]),
        # state calls and a re-activation between blocks
        'state_between_blocks': bytes([6, 0]) + bytes([5]) + f32(3.0) + block(32, ONE_EACH, [1, 1]) +
            bytes([6]) + bytes([7, 3]) + block(32, ONE_EACH | 0x40, [1, 1]),
        # two buses of three channels, a null table, another parameter's queue
        'wide_buses': bytes([6, 4]) + block(128, (2 << 1) | (2 << 3), [3, 3 | 8, 3, 3 | 0x20],
                                            changes=[(1, [])]),
        'largest_block_no_output_bus': bytes([6, 5]) + block(8192, 0x02, [1]),
        # found by the fuzzer: a subnormal state value, then a point whose plain value rounds to 0
        # under FTZ and DAZ; the saved value stays the subnormal, which the audio thread sees as 0
        'subnormal_state_then_point_of_zero': base64.b64decode(
            '1dX19fX19fX19S4AACaI/wAmCx4AAQAAjY2N1ikBADAAAAAAa1dXVxYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYW'
            'FhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYW'
            'FhYWFhYWFhYWFhYWFhYWV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1f1XvU='),
        # found by the fuzzer too: after it, two queues in the pass after a block, 1000 ms and then a
        # point that rounds to 0; the last point of the pass counts, and it equals the held subnormal
        'subnormal_state_then_two_points': base64.b64decode(
            '1dX19fX19fX19S4AACaI/wAmCx4AAQAAjY2N1ikBADAAAAAAa1dXVxYWFhYWFhYWFhYWFgAAgH8WFhYWFhYWFhYBAGAwAARE'
            'QBYWFhYWFhYWFhYWFhYWFhYWFgYABQAAQEAAIAAgAEoBAQAWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFgAAAAAWFhYWV1f1XvU='),
    },
    'fuzz_lv2': {
        # 1000 Hz: a delay, then NaN and out-of-range controls
        'controls_at_1000_hz': bytes([0]) + lv2_run(64, 7, 5.0) + lv2_run(64, 7, nan) + lv2_run(64, 7, 2000) +
            lv2_run(64, 7, -inf),
        # 48 kHz in place with FTZ at entry, odd samples
        'in_place_odd_samples': bytes([3]) + lv2_run(300, 7 | 8 | 16, 1.0, palette=[nan, inf, 1e-45, -0.0]),
        # ports left unconnected, a port index the plug-in lacks, re-activation
        'unconnected_ports': bytes([0]) + lv2_run(32, 2 | 4, 3.0) + lv2_run(32, 1 | 4, 4.0) + bytes([7, 0]) +
            bytes([5]) + lv2_run(32, 3, 0.0) + bytes([6]),
        'rate_refused': bytes([8]),
        'largest_block': bytes([2]) + lv2_run(8192, 7, 1000.0),
    },
    'fuzz_clap': {
        # 1000 Hz, at most 512 frames: events inside, at and past the block
        'events_in_a_block': bytes([0]) + u16(511) + clap_block(64, ONE_EACH, [1, 1], events=[
            (0, 0, 5.0), (0, 10, nan), (1, 20, 7.0), (2, 30, 9.0), (3, 40, 11.0), (0 | 8, 50, 3.0),
            (0, 200, 2000.0)]),
        # 44.1 kHz in place with FTZ, odd samples, a block longer than promised
        'in_place_and_too_long': bytes([2]) + u16(255) + clap_block(300, ONE_EACH | 1 | 0x20, [1, 1],
                                                                    palette=[nan, inf, 1e-45, -0.0, 1.0]) +
            clap_block(256, ONE_EACH, [1, 1], events=[(0, 0, 1.0)]),
        # loads through odd streams, a save in pieces, then a block
        'state_loads_and_save': bytes([0]) + u16(63) + clap_load(f32(500)) + clap_load(f32(250), per_call=1) +
            clap_load(f32(750), fail_from=1) + clap_load(f32(nan)) + clap_load(f32(1) + b'\0') +
            clap_load(f32(2), over_report=True) + clap_load(b'\1\2\3', per_call=2, over_report=True) +
            bytes([5, clap_faults(per_call=3)]) + bytes([5, clap_faults(per_call=1, over_report=True)]) +
            clap_block(32, ONE_EACH, [1, 1]),
        # versioned records: the delay twice (the last counts), beyond its range, infinite; a NaN under an id
        # no row has, which is skipped; a NaN for the delay, a count that does not match, which are refused
        'versioned_loads': bytes([0]) + u16(63) +
            clap_load(versioned([(DELAY_ID, 5.0), (DELAY_ID, 7.0)])) +
            clap_load(versioned([(DELAY_ID, 1e9)])) + clap_load(versioned([(DELAY_ID, -inf)]), per_call=3) +
            clap_load(versioned([(0x0BAD0001, nan), (DELAY_ID, 2.5)])) + clap_load(versioned([(DELAY_ID, nan)])) +
            clap_load(versioned([(DELAY_ID, 9.0)])[:8] + u32(2) + versioned([(DELAY_ID, 9.0)])[12:]) +
            bytes([5, clap_faults(per_call=5)]),
        # value text: a roomy buffer, one too small, another id
        'value_text': bytes([0, 0, 0]) + bytes([6]) + u16(128) + f64(12.345) + bytes([0, 3]) + b'-.5' +
            bytes([6]) + u16(5) + f64(1000.0) + bytes([0, 0]) + bytes([6]) + u16(64) + f64(1.0) + bytes([1, 0]),
        # texts typed in: with the unit, spaces around, clamped, refused; values at rounding halves
        'typed_texts': bytes([0, 0, 0]) + b''.join(
            bytes([6]) + u16(cap) + f64(value) + bytes([0, len(typed)]) + typed for cap, value, typed in [
                (11, 999.995, b' 12.25ms '), (10, 0.125, b'250.5 MS'), (64, 2.675, b'-5'), (64, nan, b'2000'),
                (64, -0.0, b'12abc'), (64, 10.101010101010102, b'1e'), (8, 1e300, b'\t.5\t')]),
        # flush with events, reset, a missing list and two output ports of three channels
        'flush_reset_wide_ports': bytes([1]) + u16(127) + bytes([7, 1]) + clap_events([(0, 0, 4.0)]) +
            bytes([7, 0]) + clap_block(64, (1 << 1) | (2 << 3), [1, 3, 3 | 0x10], head=0x80),
    },
}

for target, cases in seeds.items():
    folder = os.path.join(here, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    for name, data in cases.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
