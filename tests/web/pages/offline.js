// In-page helpers of the browser tests: renders through the delay's
// AudioWorklet node in an OfflineAudioContext, and the bytes of a render for
// the test process.
import { createDelayNode, describeDelay } from '/lib/delay-node.js';
import { delayRowOf } from './delay-row.js';

export const quantum = 128;

// Renders `input` (a Float32Array) through a fresh delay node at `rate`.
// `automate(param, context)` schedules the delay row's AudioParam before
// rendering; every other row keeps its default.
export async function renderThroughDelay(input, rate, automate) {
  const context = new OfflineAudioContext(1, input.length, rate);
  const buffer = context.createBuffer(1, input.length, rate);
  buffer.copyToChannel(input, 0);
  const source = new AudioBufferSourceNode(context, { buffer });
  const node = await createDelayNode(context);
  const param = node.parameters.get(delayRowOf(describeDelay().parameters).name);
  automate(param, context);
  source.connect(node).connect(context.destination);
  source.start(0);
  const rendered = await context.startRendering();
  return rendered.getChannelData(0);
}

// The value to hold from quantum q on: scheduled half a frame before the
// quantum's start, so that the k-rate value of quantum q and of no earlier
// one has it, whatever the rounding of the time to frames.
export function fromQuantum(param, q, value, rate) {
  if (q === 0) param.setValueAtTime(value, 0);
  else param.setValueAtTime(value, (q * quantum - 0.5) / rate);
}

export async function fetchFloats(path) {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return new Float32Array(await response.arrayBuffer());
}

export function base64Of(floats) {
  const bytes = new Uint8Array(floats.buffer, floats.byteOffset, floats.byteLength);
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}
