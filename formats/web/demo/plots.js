// The demo's two plots: a scope of input against output, and the delay's
// impulse response over the whole tail.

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

// The impulse response h over samples 0..span, the first sample at column
// 0 and sample `span` at the last column, so that the longest delay's
// impulse lands inside the canvas: each column the largest |h| of its
// samples, as a bar from the baseline; the tallest column is the peak.
// Returns the sample and column of the peak.
export function drawImpulse(canvas, h, rate, span) {
  const g = clear(canvas);
  const base = canvas.height - 16;
  const last = canvas.width - 1;
  const columnOf = (sample) => Math.floor((sample * last) / span);
  let peak = 0;
  for (let i = 1; i < h.length; i += 1) if (Math.abs(h[i]) > Math.abs(h[peak])) peak = i;
  const heights = new Float32Array(canvas.width);
  for (let i = 0; i <= span && i < h.length; i += 1) {
    const x = columnOf(i);
    heights[x] = Math.max(heights[x], Math.abs(h[i]));
  }
  g.fillStyle = outColour;
  heights.forEach((m, x) => { if (m > 0) g.fillRect(x, base - m * (base - 8), 1, m * (base - 8)); });
  // Ten ticks across the span, labelled in ms.
  g.fillStyle = '#555';
  g.font = '11px system-ui, sans-serif';
  for (let tick = 0; tick <= 10; tick += 1) {
    const x = Math.round((tick * last) / 10);
    const label = `${Math.round((tick * span * 100000) / rate) / 1000}`;
    g.fillRect(x, base, 1, 4);
    g.fillText(label, Math.min(x + 2, canvas.width - g.measureText(label).width - 2), canvas.height - 3);
  }
  return { sample: peak, column: columnOf(peak) };
}
