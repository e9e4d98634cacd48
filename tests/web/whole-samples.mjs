// Delays the browser tests can read back exactly: with x[n] = n + 1 as
// input, a whole number of samples of delay D makes every output after the
// first D samples x[n] - D, so input minus output names the delay.
const f = Math.fround;

// Samples of delay for `ms` at `rate`, as the delay line computes them:
// fs * (ms * 0.001f) in binary32.
export function delaySamples(ms, rate) {
  return f(f(rate) * f(f(ms) * f(0.001)));
}

// The first whole millisecond from `fromMs` on that is a whole number of
// samples at `rate` (the first only when it is one).
export function wholeSampleDelay(fromMs, rate) {
  for (let ms = Math.ceil(fromMs); ; ms += 1) {
    if (Number.isInteger(delaySamples(ms, rate))) return { ms, samples: delaySamples(ms, rate) };
  }
}
