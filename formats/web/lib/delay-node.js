// The delay as an AudioWorkletNode, for a page: loads the processor into the
// context's worklet (once per context) and makes a mono node of it. The
// node's AudioParams are named as the module's parameter table names them;
// describeDelay gives that table and the identity on the main thread, and
// tailFrames how long the output goes on after the input stops.
import wasmBytes from './delay-modules.js';
import { DelayEngine, describeModule, processorName } from './delay-engine.js';

let wasmModule = null;
let description = null;

function compiled() {
  if (!wasmModule) wasmModule = new WebAssembly.Module(wasmBytes);
  return wasmModule;
}

export function describeDelay() {
  if (!description) description = describeModule(compiled());
  return description;
}

// The effect's tail at `rate`: input frames of silence after which every
// output frame is zero, as an instance at that rate reports it.
export function tailFrames(rate) {
  const engine = new DelayEngine(compiled(), rate);
  const frames = engine.silentAfter;
  engine.destroy();
  return frames;
}

const loaded = new WeakMap();

export async function createDelayNode(context) {
  if (!loaded.has(context)) {
    loaded.set(context, context.audioWorklet.addModule(new URL('./delay-processor.js', import.meta.url)));
  }
  await loaded.get(context);
  return new AudioWorkletNode(context, processorName(describeDelay()), {
    numberOfInputs: 1,
    numberOfOutputs: 1,
    outputChannelCount: [1],
    channelCount: 1,
    channelCountMode: 'explicit',
    channelInterpretation: 'speakers',
  });
}
