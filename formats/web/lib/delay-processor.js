// The delay as an AudioWorkletProcessor: one input and one output of the
// plug-in's channels, run through the WebAssembly module one 128-frame render
// quantum at a time.
//
// Every row of the module's table that a host writes is a k-rate AudioParam
// of the same name, range and default; a discrete row's value is snapped to
// its step by the module, as a native host's value is. A k-rate value is
// read once per quantum, at its first frame, and handed to the module before
// the quantum runs: a change scheduled inside a quantum takes effect at the
// start of the next one, as a change of a native host's block does at the
// next block.
//
// A read-only row (a meter) is no AudioParam: after each quantum the
// processor keeps the value the core gave it, and answers the main thread's
// request for them ('outputs' on the port) with a copy. The answer is made in
// the port's onmessage, which runs between quanta, so process() creates
// nothing; a SharedArrayBuffer would spare the message, but exists only on a
// cross-origin isolated page, which a plain static server does not give.
//
// process() creates no objects: the module's input and output views, the
// parameter lists and the values last sent and read are all made in the
// constructor. Silence costs one scan of the input once the delay line holds
// nothing but zeros: the output is then zeros too, written without calling
// the module, which is exact (all-zero memory gives zero output whatever its
// position). A table with read-only rows runs the module every quantum: what
// the core writes to them in silence is its own business.
import wasmBytes from './delay-modules.js';
import { DelayEngine, describeModule, processorName } from './delay-engine.js';

const wasmModule = new WebAssembly.Module(wasmBytes);
const description = describeModule(wasmModule);
const writable = description.parameters.filter((p) => !p.flags.readOnly);
const readOnly = description.parameters.filter((p) => p.flags.readOnly);

class DelayProcessor extends AudioWorkletProcessor {
  static get parameterDescriptors() {
    return writable.map((p) => ({
      name: p.name, minValue: p.min, maxValue: p.max, defaultValue: p.defaultValue, automationRate: 'k-rate',
    }));
  }

  constructor(options) {
    super(options);
    this.engine = new DelayEngine(wasmModule, sampleRate);
    this.parameters = writable;
    this.sent = new Float64Array(writable.length).fill(NaN);
    this.readOnly = readOnly;
    this.outputValues = Float64Array.from(readOnly, (p) => this.engine.getParameter(p.id));
    // Consecutive frames of silent input, saturating at the line's length.
    this.silentFrames = 0;
    this.skipsSilence = readOnly.length === 0;
    this.alive = true;
    this.port.onmessage = (message) => {
      if (message.data === 'destroy') {
        this.alive = false;
        this.engine.destroy();
      } else if (message.data === 'outputs') {
        const values = {};
        this.readOnly.forEach((p, i) => { values[p.symbol] = this.outputValues[i]; });
        this.port.postMessage({ outputs: values });
      }
    };
  }

  process(inputs, outputs, parameters) {
    if (!this.alive) return false;
    const engine = this.engine;
    for (let i = 0; i < this.parameters.length; i += 1) {
      const value = parameters[this.parameters[i].name][0];
      if (value !== this.sent[i]) {
        engine.setParameter(this.parameters[i].id, value);
        this.sent[i] = value;
      }
    }
    const output = outputs[0];
    if (!output[0]) return true;
    const frames = output[0].length;
    // An unconnected input has no channels: that is silence too.
    const input = inputs[0];
    let silent = true;
    for (let c = 0; c < input.length && silent; c += 1) {
      for (let i = 0; i < frames; i += 1) {
        if (input[c][i] !== 0) {
          silent = false;
          break;
        }
      }
    }
    if (silent && this.skipsSilence && this.silentFrames >= engine.silentAfter) {
      for (let c = 0; c < output.length; c += 1) output[c].fill(0);
      return true;
    }
    this.silentFrames = silent ? Math.min(this.silentFrames + frames, engine.silentAfter) : 0;
    for (let c = 0; c < engine.channels; c += 1) {
      if (c < input.length) engine.inputs[c].set(input[c]);
      else engine.inputs[c].fill(0);
    }
    engine.process(frames);
    for (let c = 0; c < engine.channels && c < output.length; c += 1) output[c].set(engine.outputs[c]);
    for (let i = 0; i < this.readOnly.length; i += 1) this.outputValues[i] = engine.getParameter(this.readOnly[i].id);
    return true;
  }
}

registerProcessor(processorName(description), DelayProcessor);
