// The delay as an AudioWorkletNode, for a page: loads the processor into the
// context's worklet (once per context) and makes a mono node of it. The
// node's AudioParams are named as the module's parameter table names them;
// describeDelay gives that table and the identity on the main thread.
import wasmBytes from './delay-modules.js';
import { describeModule, processorName } from './delay-engine.js';

let description = null;

export function describeDelay() {
  if (!description) description = describeModule(new WebAssembly.Module(wasmBytes));
  return description;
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
