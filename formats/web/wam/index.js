// The delay as a Web Audio Module 2.0: the entry a WAM host imports. Its
// default export is the WebAudioModule class; the descriptor is written from
// the identity the WebAssembly module carries (the product's own headers),
// the parameters from its table, and the state is the native plug-ins' record.
//
// A host first sets up the WAM environment on its context (the SDK's
// initializeWamHost), then imports this file by URL and runs
// `await DelayWam.createInstance(hostGroupId, context, state?)`. Every import
// is relative, and the SDK is the copy in ./sdk/, so the folder (lib/ and
// wam/ side by side) loads from any URL, with no import map or bundler.
import './secure-context.js';
import { WamNode, WebAudioModule } from './sdk/index.js';
import wasmBytes from '../lib/delay-modules.js';
import { describeModule } from '../lib/delay-engine.js';
import { createGuiElement } from './gui.js';

const description = describeModule(new WebAssembly.Module(wasmBytes));

class DelayWamNode extends WamNode {
  static async addModules(audioContext, moduleId) {
    await super.addModules(audioContext, moduleId);
    await audioContext.audioWorklet.addModule(new URL('./wam-processor.js', import.meta.url));
  }

  // Takes a saved record (ArrayBuffer or typed array); rejects one of another
  // length, or a NaN value, leaving the plug-in as it was.
  async setState(state) {
    const answer = await super.setState(state);
    if (!answer || !answer.accepted) throw new RangeError('state refused: not a saved state of this plug-in');
  }

  // The values the core last gave the read-only rows (its meters), by symbol.
  async getOutputValues() {
    const id = this._generateMessageId();
    return new Promise((resolve) => {
      this._pendingResponses[id] = resolve;
      this.port.postMessage({ id, request: 'get/outputs' });
    });
  }
}

export default class DelayWam extends WebAudioModule {
  constructor(groupId, audioContext) {
    super(groupId, audioContext);
    const { identity } = description;
    Object.assign(this._descriptor, {
      identifier: identity.identifier,
      name: identity.name,
      vendor: identity.vendor,
      description: identity.description,
      version: identity.version,
      website: identity.website,
      keywords: ['delay'],
      isInstrument: false,
      hasAudioInput: true,
      hasAudioOutput: true,
      hasAutomationInput: true,
      hasAutomationOutput: false,
      hasMidiInput: false,
      hasMidiOutput: false,
      hasMpeInput: false,
      hasMpeOutput: false,
      hasOscInput: false,
      hasOscOutput: false,
      hasSysexInput: false,
      hasSysexOutput: false,
    });
  }

  async createAudioNode(initialState) {
    await DelayWamNode.addModules(this.audioContext, this.moduleId);
    const node = new DelayWamNode(this, {
      numberOfInputs: 1,
      numberOfOutputs: 1,
      outputChannelCount: [description.channels],
      channelCount: description.channels,
      channelCountMode: 'explicit',
      processorOptions: {},
    });
    await node._initialize();
    if (initialState) await node.setState(initialState);
    return node;
  }

  // The node is made before the module counts as initialized: read through
  // the field, not the audioNode getter, which warns until then.
  async initialize(state) {
    if (!this._audioNode) this.audioNode = await this.createAudioNode(state);
    this.initialized = true;
    return this;
  }

  // One control per row of the table, showing the values the node holds.
  async createGui() {
    return createGuiElement(this, description.parameters);
  }
}
