// The JavaScript side of vt_delay.wasm: what the module says the plug-in is
// (its identity and parameter table, read from the module itself, so no name,
// id or range is written here), and one instance of the effect in its own
// WebAssembly instance.
//
// Usable on the main thread and in an AudioWorkletGlobalScope alike: it
// needs only a compiled WebAssembly.Module, no fetch and no DOM.

// A NUL-terminated UTF-8 text at `address` in the module's memory. (An
// AudioWorkletGlobalScope has no TextDecoder: the bytes become one code
// unit each, which escape() and decodeURIComponent() read as UTF-8.)
function textAt(memory, address) {
  const bytes = new Uint8Array(memory.buffer, address);
  let latin1 = '';
  for (let i = 0; bytes[i] !== 0; i += 1) latin1 += String.fromCharCode(bytes[i]);
  return decodeURIComponent(escape(latin1));
}

// The module's numbers for a row's kind (parameter_table.h's enums and flag bits).
const types = ['float', 'int', 'bool', 'enum'];
const mappings = ['linear', 'log'];
const textRules = ['hundredths', 'decimals', 'labels'];
const flagBits = { bypass: 1, hidden: 2, readOnly: 4 };

// The description a module carries: identity, parameter table (each row
// with its kind: type, mapping, step, flags, labels and text rule), the
// channels, the frames of one processing call and the size of the state
// record it writes.
export function describeModule(wasmModule) {
  const e = new WebAssembly.Instance(wasmModule, {}).exports;
  const text = (address) => textAt(e.memory, address);
  const parameters = [];
  for (let i = 0; i < e.vt_parameter_count(); i += 1) {
    const flags = e.vt_parameter_flags(i);
    const rule = textRules[e.vt_parameter_text(i)];
    const labels = [];
    for (let k = 0; k < e.vt_parameter_label_count(i); k += 1) labels.push(text(e.vt_parameter_label(i, k)));
    parameters.push(Object.freeze({
      id: e.vt_parameter_id(i),
      symbol: text(e.vt_parameter_symbol(i)),
      name: text(e.vt_parameter_name(i)),
      unit: text(e.vt_parameter_unit(i)),
      comment: text(e.vt_parameter_comment(i)),
      min: e.vt_parameter_min(i),
      max: e.vt_parameter_max(i),
      defaultValue: e.vt_parameter_default(i),
      type: types[e.vt_parameter_type(i)],
      mapping: mappings[e.vt_parameter_mapping(i)],
      step: e.vt_parameter_step(i),
      stepCount: e.vt_parameter_step_count(i),
      flags: Object.freeze(Object.fromEntries(
        Object.entries(flagBits).map(([name, bit]) => [name, (flags & bit) !== 0]),
      )),
      labels: Object.freeze(labels),
      text: Object.freeze(rule !== 'decimals' ? { rule } : {
        rule,
        decimals: e.vt_parameter_decimals(i),
        sign: e.vt_parameter_text_sign(i) !== 0,
        unit: e.vt_parameter_text_unit(i) !== 0,
      }),
    }));
  }
  return Object.freeze({
    identity: Object.freeze({
      identifier: text(e.vt_wam_identifier()),
      name: text(e.vt_product_name()),
      vendor: text(e.vt_product_vendor()),
      website: text(e.vt_product_url()),
      description: text(e.vt_product_description()),
      version: text(e.vt_product_version()),
    }),
    parameters: Object.freeze(parameters),
    channels: e.vt_channels(),
    quantumFrames: e.vt_quantum_frames(),
    stateRecordSize: e.vt_state_record_size(),
  });
}

const pageBytes = 65536;

// One effect instance at one sample rate, ready to process: its block lies
// at the module's heap base, the memory grown once to hold it. Every view
// below is made after that growth, so none is ever detached.
export class DelayEngine {
  constructor(wasmModule, sampleRate) {
    const e = new WebAssembly.Instance(wasmModule, {}).exports;
    const bytes = e.vt_instance_bytes(sampleRate);
    if (bytes === 0) throw new RangeError(`sample rate ${sampleRate} Hz not supported`);
    const base = (e.__heap_base.value + 15) & ~15;
    const needed = base + bytes;
    const have = e.memory.buffer.byteLength;
    if (needed > have) e.memory.grow(Math.ceil((needed - have) / pageBytes));
    const handle = e.vt_create(base, bytes);
    if (handle === 0 || !e.vt_set_rate(handle, sampleRate) || !e.vt_activate(handle)) {
      throw new Error('the delay module refused its memory block');
    }
    this.exports = e;
    this.handle = handle;
    this.sampleRate = sampleRate;
    this.quantumFrames = e.vt_quantum_frames();
    // The quantum's input and output of each channel, where the caller
    // writes and reads; input and output are channel 0's.
    this.channels = e.vt_channels();
    const views = (at) => Array.from({ length: this.channels },
      (_, c) => new Float32Array(e.memory.buffer, at(handle, c), this.quantumFrames));
    this.inputs = views(e.vt_input);
    this.outputs = views(e.vt_output);
    [this.input] = this.inputs;
    [this.output] = this.outputs;
    // Room for the longest record the module reads; it writes the first
    // vt_state_record_size bytes.
    this.record = new Uint8Array(e.memory.buffer, e.vt_state_record(handle), e.vt_state_record_capacity());
    this.recordSize = e.vt_state_record_size();
    // Input frames of silence after which every stored sample is zero, and
    // so is all output until the input is not: the effect's tail.
    this.silentAfter = e.vt_silent_after(handle);
  }

  // Plain value in the parameter's unit, taken up at the next process call
  // (clamped, a discrete row's snapped to its step); false for an id the
  // table does not hold or a read-only row's.
  setParameter(id, value) { return this.exports.vt_set_parameter(this.handle, id, value); }

  // The value a row holds; a read-only row's as the core wrote it in the
  // last process call.
  getParameter(id) { return this.exports.vt_get_parameter(this.handle, id); }

  // `frames` (at most one quantum) of every channel from this.inputs to this.outputs.
  process(frames) { this.exports.vt_process(this.handle, frames); }

  // Clears the delay memory, keeping the values.
  reset() { this.exports.vt_reset(this.handle); }

  // The state record of the current value, as every native format saves it.
  saveState() {
    this.exports.vt_save_state(this.handle);
    return this.record.slice(0, this.recordSize);
  }

  // Loads saved data (bytes of any length); false, with nothing changed,
  // where the native formats refuse it too: a length no record has, a
  // malformed record, a NaN value.
  loadState(bytes) {
    const data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
    if (data.length > this.record.length) return false;
    this.record.fill(0);
    this.record.set(data);
    return this.exports.vt_load_state(this.handle, data.length);
  }

  destroy() { this.exports.vt_destroy(this.handle); }
}

// The name the AudioWorklet processor is registered under.
export function processorName(description) { return `${description.identity.identifier}.processor`; }
