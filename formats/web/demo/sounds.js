// The demo's test sounds, made in code (no sample files): two seconds each,
// looped. Deterministic, so the page sounds the same at every visit.

// A small fixed noise generator.
function noiseSource(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2147483648 - 1;
  };
}

// A click (one sample, then a few of decay) every half second.
function clicks(data, rate) {
  for (let start = 0; start < data.length; start += rate / 2) {
    for (let i = 0; i < 24; i += 1) data[start + i] = 0.9 * Math.exp(-i / 4) * (i % 2 ? -1 : 1);
  }
}

// Plucked strings (Karplus-Strong): a burst of noise through a averaging
// loop, a note a second on a short melody.
function pluck(data, rate) {
  const noise = noiseSource(7);
  const notes = [220, 277.18, 329.63, 440];
  const noteLength = rate / 2;
  notes.forEach((frequency, n) => {
    const period = Math.round(rate / frequency);
    const loop = Float32Array.from({ length: period }, () => noise() * 0.5);
    for (let i = 0; i < noteLength; i += 1) {
      const k = i % period;
      const next = (k + 1) % period;
      const value = loop[k];
      loop[k] = 0.996 * 0.5 * (loop[k] + loop[next]);
      data[n * noteLength + i] += value;
    }
  });
}

// Kick, snare and hi-hat on a two-second bar of eighths.
function drums(data, rate) {
  const noise = noiseSource(11);
  const step = rate / 4;
  const kick = [0, 3, 4];
  const snare = [2, 6];
  for (let s = 0; s < 8; s += 1) {
    const start = s * step;
    for (let i = 0; i < step && start + i < data.length; i += 1) {
      const t = i / rate;
      let v = 0.12 * noise() * Math.exp(-t * 60);  // hat on every eighth
      if (kick.includes(s)) v += 0.8 * Math.sin(2 * Math.PI * (50 * t + 60 * (1 - Math.exp(-t * 30)) / 30)) * Math.exp(-t * 9);
      if (snare.includes(s)) v += 0.5 * noise() * Math.exp(-t * 18) + 0.3 * Math.sin(2 * Math.PI * 190 * t) * Math.exp(-t * 20);
      data[start + i] += v;
    }
  }
}

export const soundNames = ['clicks', 'pluck', 'drums'];
const makers = { clicks, pluck, drums };

export function makeSound(context, name) {
  const rate = context.sampleRate;
  const buffer = context.createBuffer(1, 2 * rate, rate);
  makers[name](buffer.getChannelData(0), rate);
  return buffer;
}
