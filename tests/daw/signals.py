"""The test input: a unit impulse and a noise burst, then at least one second
of silence, so that every echo ends inside the exported range and the delay
line is clear again at its end."""
from reference_delay import f32

RATE = 48000
IMPULSE_AT = 1000
BURST_START = 24000
BURST_LENGTH = 4000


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
