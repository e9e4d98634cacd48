// The delay as an AudioWorkletProcessor: one mono input, one mono output, run
// through the WebAssembly module one 128-frame render quantum at a time.
//
// Every parameter of the module's table is a k-rate AudioParam of the same
// name, range and default. A k-rate value
// is read once per quantum, at its first frame, and handed to the module
// before the quantum runs: a change scheduled inside a quantum takes effect
// at the start of the next one, as a change of a native host's block does at
// the next block.
//
// process() creates no objects: the module's input and output views, the
// parameter list and the values last sent are all made in the constructor.
// Silence costs one scan of the input once the delay line holds nothing but
// zeros: the output is then zeros too, written without calling the module,
// which is exact (all-zero memory gives zero output whatever its position).
import wasmBytes from './delay-modules.js';
import { DelayEngine, describeModule, processorName } from './delay-engine.js';

const wasmModule = new WebAssembly.Module(wasmBytes);
const description = describeModule(wasmModule);

class DelayProcessor extends AudioWorkletProcessor {
  static get parameterDescriptors() {
    return description.parameters.map((p) => ({
      name: p.name, minValue: p.min, maxValue: p.max, defaultValue: p.defaultValue, automationRate: 'k-rate',
    }));
  }

  constructor(options) {
    super(options);
    this.engine = new DelayEngine(wasmModule, sampleRate);
    this.parameters = description.parameters;
    this.sent = new Float64Array(this.parameters.length).fill(NaN);
    // Consecutive frames of silent input, saturating at the line's length.
    this.silentFrames = 0;
    this.alive = true;
    this.port.onmessage = (message) => {
      if (message.data === 'destroy') {
        this.alive = false;
        this.engine.destroy();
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
    const output = outputs[0][0];
    if (!output) return true;
    const frames = output.length;
    const input = inputs[0][0];
    // An unconnected input has no channels: that is silence too.
    let silent = true;
    if (input) {
      for (let i = 0; i < frames; i += 1) {
        if (input[i] !== 0) {
          silent = false;
          break;
        }
      }
    }
    if (silent && this.silentFrames >= engine.silentAfter) {
      output.fill(0);
      return true;
    }
    this.silentFrames = silent ? Math.min(this.silentFrames + frames, engine.silentAfter) : 0;
    if (input) engine.input.set(input);
    else engine.input.fill(0);
    engine.process(frames);
    output.set(engine.output);
    return true;
  }
}

registerProcessor(processorName(description), DelayProcessor);
