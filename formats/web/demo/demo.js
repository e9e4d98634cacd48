// The demo page: a test sound through the delay's AudioWorklet node, with the
// dry and delayed signals balanced here on the page (the plug-in itself is
// fully wet), a scope of input against output, and the impulse response,
// rendered offline through the same node whenever the delay moves.
import { soundNames, makeSound } from './sounds.js';
import { drawImpulse, drawScope } from './plots.js';

const $ = (id) => document.getElementById(id);
const missing = ['AudioWorkletNode', 'OfflineAudioContext', 'WebAssembly'].filter((name) => !(name in window));
if (missing.length) {
  const message = $('unsupported');
  message.textContent = `This browser cannot run the delay: it lacks ${missing.join(', ')}. `
    + 'Any current Chromium, Firefox or Safari has them.';
  message.hidden = false;
} else {
  start().catch((error) => {
    $('unsupported').textContent = `The delay could not be loaded: ${error.message}`;
    $('unsupported').hidden = false;
  });
}

async function start() {
  const { createDelayNode, describeDelay } = await import('../lib/delay-node.js');
  const { identity, parameters } = describeDelay();
  const delay = parameters[0];
  document.title = `${identity.name} in the browser`;
  $('product').textContent = identity.name;
  $('about').textContent = `${identity.description} By ${identity.vendor}, version ${identity.version}.`;

  const slider = $('delay');
  $('delay-label').textContent = delay.name;
  Object.assign(slider, { min: delay.min, max: delay.max, step: 0.5, value: delay.defaultValue, disabled: false });
  const delayText = () => `${Number(slider.value).toFixed(1)} ${delay.unit}`;
  const balanceText = () => `${$('balance').value} % delayed`;
  $('delay-text').textContent = delayText();
  $('balance-text').textContent = balanceText();

  // The impulse response at 48 kHz, over the whole range of the delay.
  const irRate = 48000;
  const irCanvas = $('impulse');
  let irBusy = false;
  let irAgain = false;
  async function renderImpulse() {
    if (irBusy) {
      irAgain = true;
      return;
    }
    irBusy = true;
    const ms = Number(slider.value);
    const length = Math.ceil((irRate * delay.max) / 1000) + 256;
    const context = new OfflineAudioContext(1, length, irRate);
    const node = await createDelayNode(context);
    node.parameters.get(delay.name).value = ms;
    const impulse = context.createBuffer(1, 1, irRate);
    impulse.getChannelData(0)[0] = 1;
    const source = new AudioBufferSourceNode(context, { buffer: impulse });
    source.connect(node).connect(context.destination);
    source.start(0);
    const h = (await context.startRendering()).getChannelData(0);
    const peak = drawImpulse(irCanvas, h, irRate, delay.max);
    // What the plot shows, for anyone (or any test) reading the page.
    Object.assign(irCanvas.dataset, { delayMs: ms, peakSample: peak.sample, peakColumn: peak.column });
    $('impulse-text').textContent = `${ms.toFixed(1)} ${delay.unit}: the impulse comes out at sample `
      + `${peak.sample} of ${irRate} per second.`;
    irBusy = false;
    if (irAgain) {
      irAgain = false;
      renderImpulse();
    }
  }

  // The live graph, made at the first Play (browsers start audio on a click).
  let live = null;
  async function makeLive() {
    const context = new AudioContext();
    const node = await createDelayNode(context);
    const dry = new GainNode(context);
    const wet = new GainNode(context);
    // The longest window an analyser keeps (about 0.7 s at 48 kHz), so the
    // scope shows the same sounds in both traces, the output later.
    const inScope = new AnalyserNode(context, { fftSize: 32768 });
    const outScope = new AnalyserNode(context, { fftSize: 32768 });
    node.connect(outScope);
    node.connect(wet).connect(context.destination);
    dry.connect(context.destination);
    live = { context, node, dry, wet, inScope, outScope, source: null };
    applyDelay();
    applyBalance();
    const inBuffer = new Float32Array(inScope.fftSize);
    const outBuffer = new Float32Array(outScope.fftSize);
    const frame = () => {
      drawScope($('scope'), inScope, outScope, inBuffer, outBuffer);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }
  function applyDelay() {
    if (live) live.node.parameters.get(delay.name).setValueAtTime(Number(slider.value), live.context.currentTime);
  }
  function applyBalance() {
    if (!live) return;
    const b = Number($('balance').value) / 100;
    live.wet.gain.setValueAtTime(b, live.context.currentTime);
    live.dry.gain.setValueAtTime(1 - b, live.context.currentTime);
  }
  function playSound() {
    if (live.source) live.source.stop();
    const buffer = makeSound(live.context, soundNames.includes($('sound').value) ? $('sound').value : 'clicks');
    const source = new AudioBufferSourceNode(live.context, { buffer, loop: true });
    source.connect(live.node);
    source.connect(live.dry);
    source.connect(live.inScope);
    source.start();
    live.source = source;
  }

  $('play').disabled = false;
  $('play').addEventListener('click', async () => {
    if (!live) await makeLive();
    if (live.source) {
      live.source.stop();
      live.source = null;
      $('play').textContent = 'Play';
      return;
    }
    await live.context.resume();
    playSound();
    $('play').textContent = 'Stop';
  });
  $('sound').addEventListener('change', () => { if (live && live.source) playSound(); });
  slider.addEventListener('input', () => {
    $('delay-text').textContent = delayText();
    applyDelay();
    renderImpulse();
  });
  $('balance').addEventListener('input', () => {
    $('balance-text').textContent = balanceText();
    applyBalance();
  });
  await renderImpulse();
  document.body.dataset.ready = 'true';
}
