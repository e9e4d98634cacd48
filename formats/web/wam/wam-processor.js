// The Web Audio Module's processor, on the SDK's WamProcessor: the module's
// parameter table as WAM parameter info, the effect in its WebAssembly
// instance, and the state as the native plug-ins save it (the record the
// module writes: its length follows the table).
//
// Each value a host sets goes to the module at once, and the WAM parameter
// then holds what the module took (clamped to the row's range), so that
// getParameterValues answers what the engine holds. The SDK's base class
// cuts each quantum at the samples of the automation events in it and calls
// _process for each piece; an event's value is set before its piece runs,
// so WAM automation lands at its sample, as a CLAP event does. Values set
// with setParameterValues arrive between quanta and land at the next one.
// Nothing is smoothed: the SDK's interpolators are left unused.
//
// Each row a host writes is a WAM parameter of its kind: a float, an int, a
// boolean, or a choice of the list's labels. A read-only row is none: the
// processor keeps what the core last wrote to it and answers the node's
// 'get/outputs' request with those values, made in the port's message
// handler rather than in the audio callback (see lib/delay-processor.js).
//
// Loaded with audioWorklet.addModule after the SDK's own scripts
// (WamNode.addModules), which put WamProcessor into the module's scope.
import wasmBytes from '../lib/delay-modules.js';
import { DelayEngine, describeModule } from '../lib/delay-engine.js';
import { wamParameterId } from './parameter-id.js';

const wasmModule = new WebAssembly.Module(wasmBytes);
const description = describeModule(wasmModule);
const moduleId = description.identity.identifier;
const scope = globalThis.webAudioModules.getModuleScope(moduleId);
const { WamProcessor, WamParameterInfo } = scope;
const writable = description.parameters.filter((p) => !p.flags.readOnly);
const readOnly = description.parameters.filter((p) => p.flags.readOnly);

// The WAM parameter of a row: its type, and a list's labels as the choices.
// WAM steps are whole numbers only: a stepped float is a float there, and
// the module snaps what it is given to the row's step.
function wamInfoOf(p) {
  const info = { label: p.name, units: p.unit, minValue: p.min, maxValue: p.max, defaultValue: p.defaultValue };
  if (p.type === 'bool') return { ...info, type: 'boolean' };
  if (p.type === 'enum') return { ...info, type: 'choice', choices: [...p.labels] };
  if (p.type === 'int') return { ...info, type: 'int', discreteStep: 1 };
  return { ...info, type: 'float' };
}

class DelayWamProcessor extends WamProcessor {
  constructor(options) {
    super(options);
    this.engine = new DelayEngine(wasmModule, sampleRate);
    this.table = writable;
    this.wamIds = this.table.map(wamParameterId);
    this.rowOfWamId = new Map(this.table.map((row) => [wamParameterId(row), row]));
    this.readOnly = readOnly;
    this.outputValues = Float64Array.from(readOnly, (p) => this.engine.getParameter(p.id));
  }

  _generateWamParameterInfo() {
    const info = {};
    for (const p of writable) {
      const id = wamParameterId(p);
      info[id] = new WamParameterInfo(id, wamInfoOf(p));
    }
    return info;
  }

  // The values as the module holds them (clamped), for the host to read.
  _showEngineValues() {
    for (let i = 0; i < this.table.length; i += 1) {
      this._parameterState[this.wamIds[i]].value = this.engine.getParameter(this.table[i].id);
    }
  }

  // A host's value (from setParameterValues, an automation event or a WAM
  // state) to the module, which clamps it as any format does; the WAM
  // parameter keeps what the module took.
  _setParameterValue(update, interpolate) {
    super._setParameterValue(update, interpolate);
    const row = this.rowOfWamId.get(update.id);
    if (!row) return;
    const parameter = this._parameterState[update.id];
    this.engine.setParameter(row.id, parameter.value);
    parameter.value = this.engine.getParameter(row.id);
  }

  _process(startSample, endSample, inputs, outputs) {
    const engine = this.engine;
    const output = outputs[0];
    if (!output || !output[0]) return;
    const input = inputs[0] || [];
    const frames = endSample - startSample;
    for (let c = 0; c < engine.channels; c += 1) {
      const from = input[c];
      const to = engine.inputs[c];
      for (let i = 0; i < frames; i += 1) to[i] = from ? from[startSample + i] : 0;
    }
    engine.process(frames);
    for (let c = 0; c < engine.channels && c < output.length; c += 1) {
      const from = engine.outputs[c];
      const to = output[c];
      for (let i = 0; i < frames; i += 1) to[startSample + i] = from[i];
    }
    for (let i = 0; i < this.readOnly.length; i += 1) this.outputValues[i] = engine.getParameter(this.readOnly[i].id);
  }

  // The state record of the values the module holds.
  _getState() {
    return this.engine.saveState();
  }

  // True when the record was taken; a record of another length or a NaN
  // value is refused, with nothing changed, as every native format does.
  _loadState(state) {
    const bytes = state instanceof ArrayBuffer || ArrayBuffer.isView(state) ? state : null;
    if (!bytes) return false;
    const view = bytes instanceof ArrayBuffer ? new Uint8Array(bytes)
      : new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (!this.engine.loadState(view)) return false;
    this._showEngineValues();
    return true;
  }

  // set/state answers whether the state was taken; the SDK's answers
  // nothing. get/outputs answers the read-only rows' values by symbol.
  async _onMessage(message) {
    const { id, request, content } = message.data || {};
    if (request === 'set/state') {
      this.port.postMessage({ id, response: request, content: { accepted: this._loadState(content.state) } });
      return;
    }
    if (request === 'get/outputs') {
      const values = {};
      this.readOnly.forEach((p, i) => { values[p.symbol] = this.outputValues[i]; });
      this.port.postMessage({ id, response: request, content: values });
      return;
    }
    await super._onMessage(message);
  }
}

registerProcessor(moduleId, DelayWamProcessor);
