// The delay as an AudioWorkletNode, for a page: loads the processor into the
// context's worklet (once per context) and makes a node of it with the
// plug-in's channels each way. The node's AudioParams are named as the
// module's parameter table names its rows (every row but a read-only one);
// describeDelay gives that table and the identity on the main thread,
// tailFrames how long the output goes on after the input stops, and
// readOutputs the read-only rows' latest values.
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
  const { channels } = describeDelay();
  return new AudioWorkletNode(context, processorName(describeDelay()), {
    numberOfInputs: 1,
    numberOfOutputs: 1,
    outputChannelCount: [channels],
    channelCount: channels,
    channelCountMode: 'explicit',
    channelInterpretation: 'speakers',
  });
}

// The values the core last gave the read-only rows of a node's processor,
// by symbol ({} for a table without one).
export function readOutputs(node) {
  return new Promise((resolve) => {
    const answer = (message) => {
      if (!message.data || !message.data.outputs) return;
      node.port.removeEventListener('message', answer);
      resolve(message.data.outputs);
    };
    node.port.addEventListener('message', answer);
    node.port.start();
    node.port.postMessage('outputs');
  });
}
