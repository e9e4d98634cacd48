"""Whether a render that is not the expected one is the expected one moved as
a whole by the host. The pilot track, which no plug-in touches, is the
evidence: its pulses must have moved by the same number of samples, and
every sample of the render must then be the expected one moved by as many
(bar the samples pushed in at the edge, from outside the range)."""
import signals

# The furthest a pilot pulse is looked for from its place, either way.
MAX_SHIFT = 64


def pilot_offsets(samples, rate):
    """For each pilot pulse, the offsets from its place (within MAX_SHIFT)
    at which the render holds its pattern."""
    size = len(signals.PILOT)
    found = []
    for at in signals.pilot_positions(rate):
        found.append([k for k in range(-MAX_SHIFT, MAX_SHIFT + 1)
                      if tuple(samples[at + k:at + k + size]) == signals.PILOT])
    return found


def whole_shift(samples, expected, rate):
    """k (not 0) when the render is the expected one moved k samples later
    (earlier for k < 0) as a whole, the pilot's pulses with it; else None."""
    offsets = pilot_offsets(samples, rate)
    if any(len(o) != 1 for o in offsets) or len({o[0] for o in offsets}) != 1:
        return None
    k = offsets[0][0]
    if k == 0 or len(samples) != len(expected):
        return None
    n = len(samples)
    if all(samples[i] == expected[i - k] for i in range(max(0, k), min(n, n + k))):
        return k
    return None
