// The demo's two plots: a scope of input against output, and the delay's
// impulse response over its whole range.

const inColour = '#2a6fdb';
const outColour = '#d9480f';

function clear(canvas) {
  const g = canvas.getContext('2d');
  g.fillStyle = '#fff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.strokeStyle = '#e5e5e5';
  g.beginPath();
  g.moveTo(0, canvas.height / 2);
  g.lineTo(canvas.width, canvas.height / 2);
  g.stroke();
  return g;
}

// Each column spans the smallest to the largest of its samples, so that no
// click falls between two columns.
function trace(g, samples, colour, width, height) {
  g.fillStyle = colour;
  const scale = height / 2 - 4;
  for (let x = 0; x < width; x += 1) {
    const from = Math.floor((x * samples.length) / width);
    const to = Math.floor(((x + 1) * samples.length) / width);
    let low = samples[from];
    let high = low;
    for (let i = from + 1; i < to; i += 1) {
      low = Math.min(low, samples[i]);
      high = Math.max(high, samples[i]);
    }
    const top = height / 2 - high * scale;
    g.fillRect(x, top, 1, Math.max(1, (high - low) * scale));
  }
}

// One frame of the scope: the latest samples of both analysers, input drawn
// over output.
export function drawScope(canvas, inAnalyser, outAnalyser, inBuffer, outBuffer) {
  const g = clear(canvas);
  inAnalyser.getFloatTimeDomainData(inBuffer);
  outAnalyser.getFloatTimeDomainData(outBuffer);
  trace(g, outBuffer, outColour, canvas.width, canvas.height);
  trace(g, inBuffer, inColour, canvas.width, canvas.height);
}

// The impulse response h over 0..spanMs: each column the largest |h| of its
// samples, as a bar from the baseline; the tallest column is the peak.
// Returns the sample and column of the peak.
export function drawImpulse(canvas, h, rate, spanMs) {
  const g = clear(canvas);
  const base = canvas.height - 16;
  let peak = 0;
  for (let i = 1; i < h.length; i += 1) if (Math.abs(h[i]) > Math.abs(h[peak])) peak = i;
  const samplesPerColumn = (rate * spanMs) / 1000 / canvas.width;
  g.fillStyle = outColour;
  for (let x = 0; x < canvas.width; x += 1) {
    const from = Math.floor(x * samplesPerColumn);
    const to = Math.max(from + 1, Math.floor((x + 1) * samplesPerColumn));
    let m = 0;
    for (let i = from; i < to && i < h.length; i += 1) m = Math.max(m, Math.abs(h[i]));
    if (m > 0) g.fillRect(x, base - m * (base - 8), 1, m * (base - 8));
  }
  g.fillStyle = '#555';
  g.font = '11px system-ui, sans-serif';
  for (let ms = 0; ms <= spanMs; ms += spanMs / 10) {
    const x = Math.min(canvas.width - 1, (ms / spanMs) * canvas.width);
    g.fillRect(x, base, 1, 4);
    g.fillText(`${ms}`, Math.min(x + 2, canvas.width - g.measureText(`${ms}`).width - 2), canvas.height - 3);
  }
  return { sample: peak, column: Math.floor(peak / samplesPerColumn) };
}
