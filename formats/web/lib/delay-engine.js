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

// The description a module carries: identity, parameter table, the frames of
// one processing call and the size of the state record it writes.
export function describeModule(wasmModule) {
  const e = new WebAssembly.Instance(wasmModule, {}).exports;
  const text = (address) => textAt(e.memory, address);
  const parameters = [];
  for (let i = 0; i < e.vt_parameter_count(); i += 1) {
    parameters.push(Object.freeze({
      id: e.vt_parameter_id(i),
      symbol: text(e.vt_parameter_symbol(i)),
      name: text(e.vt_parameter_name(i)),
      unit: text(e.vt_parameter_unit(i)),
      comment: text(e.vt_parameter_comment(i)),
      min: e.vt_parameter_min(i),
      max: e.vt_parameter_max(i),
      defaultValue: e.vt_parameter_default(i),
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
    // The quantum's input and output, where the caller writes and reads.
    this.input = new Float32Array(e.memory.buffer, e.vt_input(handle), this.quantumFrames);
    this.output = new Float32Array(e.memory.buffer, e.vt_output(handle), this.quantumFrames);
    // Room for the longest record the module reads; it writes the first
    // vt_state_record_size bytes.
    this.record = new Uint8Array(e.memory.buffer, e.vt_state_record(handle), e.vt_state_record_capacity());
    this.recordSize = e.vt_state_record_size();
    // Input frames of silence after which every stored sample is zero, and
    // so is all output until the input is not: the effect's tail.
    this.silentAfter = e.vt_silent_after(handle);
  }

  // Plain value in the parameter's unit, taken up at the next process call;
  // false for an id the table does not hold.
  setParameter(id, value) { return this.exports.vt_set_parameter(this.handle, id, value); }

  getParameter(id) { return this.exports.vt_get_parameter(this.handle, id); }

  // `frames` (at most one quantum) from this.input to this.output.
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
