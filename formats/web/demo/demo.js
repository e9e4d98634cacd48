// The demo page: a test sound through the delay's AudioWorklet node, with the
// dry and delayed signals balanced here on the page (the plug-in itself is
// fully wet), one control per row of the parameter table, a scope of input
// against output, and the impulse response, rendered offline through the
// same node whenever a control moves.
//
// Every control stays disabled (index.html) until the delay has loaded; a
// page that cannot run it says why instead. A page opened as a file runs no
// module at all, and index.html's own script says so.
import { soundNames, makeSound } from './sounds.js';
import { drawImpulse, drawScope } from './plots.js';

const $ = (id) => document.getElementById(id);

// How long Play waits for the audio device to start before it says so.
const resumeTimeoutMs = 5000;

// Why this page cannot run the delay here, or null. AudioWorklet exists only
// in a secure context (https, or localhost), so an address such as a LAN
// name offers none, whatever the browser.
function whyNotHere() {
  if (!window.isSecureContext) {
    return `This page is not a secure context: use https or localhost. Browsers offer the audio worklet the delay `
      + `runs in only there, not at ${location.origin}.`;
  }
  const missing = ['AudioWorkletNode', 'OfflineAudioContext', 'WebAssembly'].filter((name) => !(name in window));
  if (missing.length) {
    return `This browser cannot run the delay: it lacks ${missing.join(', ')}. `
      + 'Any current Chromium, Firefox or Safari has them.';
  }
  return null;
}

function say(text) {
  $('unsupported').textContent = text;
  $('unsupported').hidden = false;
}

if (location.protocol !== 'file:') {
  const problem = whyNotHere();
  if (problem) say(problem);
  else start().catch((error) => say(`The delay could not be loaded: ${error.message}`));
}

// resume() of a context, or false once resumeTimeoutMs have passed without it.
function resumeWithin(context) {
  return Promise.race([
    context.resume().then(() => true),
    new Promise((resolve) => { setTimeout(() => resolve(false), resumeTimeoutMs); }),
  ]);
}

async function start() {
  const { createDelayNode, describeDelay, readOutputs, tailFrames } = await import('../lib/delay-node.js');
  const { createParameterControls } = await import('../lib/parameter-controls.js');
  const { identity, parameters } = describeDelay();
  document.title = `${identity.name} in the browser`;
  $('product').textContent = identity.name;
  $('about').textContent = `${identity.description} By ${identity.vendor}, version ${identity.version}.`;

  // Every AudioParam of a node at what the controls show (a hidden row,
  // which has no control, stays at its default); the read-outs show what the
  // playing node's core writes.
  let live = null;
  const controls = createParameterControls(document, parameters, () => {
    applyValues();
    renderImpulse();
  }, { readOutputs: () => (live ? readOutputs(live.node) : Promise.resolve({})) });
  $('parameters').append(controls.element);
  function setParams(node, time) {
    const values = controls.values();
    for (const row of parameters) {
      if (row.symbol in values) node.parameters.get(row.name).setValueAtTime(values[row.symbol], time);
    }
  }
  const balanceText = () => `${$('balance').value} % delayed`;
  $('balance-text').textContent = balanceText();

  // The impulse response at 48 kHz, over the whole tail: the longest the
  // output goes on after an impulse.
  const irRate = 48000;
  const irSpan = tailFrames(irRate) - 1;
  const irCanvas = $('impulse');
  let irBusy = false;
  let irAgain = false;
  async function renderImpulse() {
    if (irBusy) {
      irAgain = true;
      return;
    }
    irBusy = true;
    const values = controls.values();
    const context = new OfflineAudioContext(1, irSpan + 256, irRate);
    const node = await createDelayNode(context);
    setParams(node, 0);
    const impulse = context.createBuffer(1, 1, irRate);
    impulse.getChannelData(0)[0] = 1;
    const source = new AudioBufferSourceNode(context, { buffer: impulse });
    source.connect(node).connect(context.destination);
    source.start(0);
    const h = (await context.startRendering()).getChannelData(0);
    const peak = drawImpulse(irCanvas, h, irRate, irSpan);
    // What the plot shows, for anyone (or any test) reading the page.
    Object.assign(irCanvas.dataset, {
      values: JSON.stringify(values), peakSample: peak.sample, peakColumn: peak.column, spanSamples: irSpan,
    });
    $('impulse-text').textContent = `The impulse comes out at sample ${peak.sample} of ${irRate} per second, `
      + `${((1000 * peak.sample) / irRate).toFixed(2)} ms after it went in.`;
    irBusy = false;
    if (irAgain) {
      irAgain = false;
      renderImpulse();
    }
  }

  // The live graph, made at the first Play (browsers start audio on a click).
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
    applyValues();
    applyBalance();
    const inBuffer = new Float32Array(inScope.fftSize);
    const outBuffer = new Float32Array(outScope.fftSize);
    const frame = () => {
      drawScope($('scope'), inScope, outScope, inBuffer, outBuffer);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }
  function applyValues() {
    if (live) setParams(live.node, live.context.currentTime);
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

  $('play').addEventListener('click', async () => {
    if (!live) await makeLive();
    if (live.source) {
      live.source.stop();
      live.source = null;
      $('play').textContent = 'Play';
      return;
    }
    $('status').hidden = true;
    if (!(await resumeWithin(live.context))) {
      $('status').textContent = `The audio output did not start within ${resumeTimeoutMs / 1000} s: this machine `
        + 'may have no audio device, or the browser holds it. Check the output, then press Play again.';
      $('status').hidden = false;
      return;
    }
    playSound();
    $('play').textContent = 'Stop';
  });
  $('sound').addEventListener('change', () => { if (live && live.source) playSound(); });
  $('balance').addEventListener('input', () => {
    $('balance-text').textContent = balanceText();
    applyBalance();
  });
  await renderImpulse();
  $('controls').disabled = false;
  document.body.dataset.ready = 'true';
}
