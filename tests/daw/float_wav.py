"""Mono 32-bit float WAV files, read and written with struct.

The standard wave module reads integer PCM only; Ardour's float export is
format 3 (IEEE float), possibly as WAVE_FORMAT_EXTENSIBLE, with extra chunks
(fact, PEAK, bext) that a reader has to skip.
"""
import struct

WAVE_FORMAT_IEEE_FLOAT = 3
WAVE_FORMAT_EXTENSIBLE = 0xFFFE


class WavError(Exception):
    pass


def read_float_wav(path):
    """Returns (sample_rate, channels, samples) with the samples interleaved."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise WavError(f"{path}: not a RIFF/WAVE file")
    fmt = None
    samples = None
    pos = 12
    while pos + 8 <= len(data):
        cid = data[pos:pos + 4]
        size = struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if len(body) < size:
            raise WavError(f"{path}: chunk {cid!r} runs past the end of the file")
        if cid == b"fmt ":
            if size < 16:
                raise WavError(f"{path}: fmt chunk of {size} bytes")
            tag, channels, rate, _, align, bits = struct.unpack_from("<HHIIHH", body)
            if tag == WAVE_FORMAT_EXTENSIBLE and size >= 40:
                tag = struct.unpack_from("<H", body, 24)[0]  # first two bytes of the subformat GUID
            fmt = (tag, channels, rate, align, bits)
        elif cid == b"data":
            if fmt is None:
                raise WavError(f"{path}: data chunk before fmt chunk")
            tag, channels, rate, align, bits = fmt
            if tag != WAVE_FORMAT_IEEE_FLOAT or bits != 32 or align != 4 * channels:
                raise WavError(f"{path}: format tag {tag}, {bits} bits: not 32-bit float")
            count = size // 4
            samples = list(struct.unpack_from(f"<{count}f", body))
        pos += 8 + size + (size & 1)  # chunks are padded to an even size
    if samples is None:
        raise WavError(f"{path}: no data chunk")
    return fmt[2], fmt[1], samples


def write_float_wav(path, sample_rate, samples):
    """Writes a mono 32-bit float WAV file."""
    body = struct.pack(f"<{len(samples)}f", *samples)
    fmt = struct.pack("<HHIIHH", WAVE_FORMAT_IEEE_FLOAT, 1, sample_rate, 4 * sample_rate, 4, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + (8 + len(fmt)) + (8 + len(body))) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(body)) + body)
