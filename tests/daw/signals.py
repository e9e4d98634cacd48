"""The test input: a unit impulse and a noise burst, then at least one second
of silence, so that every echo ends inside the exported range and the delay
line is clear again at its end.

Beside it, on a track of its own with no plug-in, the pilot: a short pattern
near the start of the range, before the impulse (so before any echo), and
one near its end, after the longest echo (1000 ms after the burst). The
master bus sums the two tracks; at every sample one of them is exactly 0, so
the sum is exact, and where the pilot's pulses land in a render shows whether
the host moved the whole timeline."""
from reference_delay import f32

RATE = 48000
IMPULSE_AT = 1000
BURST_START = 24000
BURST_LENGTH = 4000
# Distinct, exact binary32 values, none zero: found only where it was written.
PILOT = (1.0, -0.5, 0.25, -0.125)
PILOT_FROM_START = 100
PILOT_FROM_END = 200


def noise(count, seed=0x2545F491):
    """Uniform noise in [-0.5, 0.5), binary32, from a 32-bit xorshift."""
    state = seed
    out = []
    for _ in range(count):
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        out.append(f32(state / 4294967296.0 - 0.5))
    return out


def length(rate):
    """Two seconds: the burst, its longest echo and silence after it."""
    return 2 * rate


def test_input(rate):
    x = [0.0] * length(rate)
    x[IMPULSE_AT] = 1.0
    x[BURST_START:BURST_START + BURST_LENGTH] = noise(BURST_LENGTH)
    return x


def pilot_positions(rate):
    return (PILOT_FROM_START, length(rate) - PILOT_FROM_END)


def pilot(rate):
    p = [0.0] * length(rate)
    for at in pilot_positions(rate):
        p[at:at + len(PILOT)] = PILOT
    return p


def mix(a, b):
    """What the master bus makes of two tracks of which at every sample one is
    0 (x + 0 is x exactly); a sample where both sound is a fault of the test."""
    clash = next((n for n, (u, v) in enumerate(zip(a, b)) if u != 0.0 and v != 0.0), None)
    if clash is not None:
        raise ValueError(f"the pilot and the effect's output both sound at sample {clash}")
    return [u if v == 0.0 else v for u, v in zip(a, b)]
