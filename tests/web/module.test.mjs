// The WebAssembly modules as a host sees them before running them: no
// imports (no C library, no JavaScript the module calls back), and exports
// of the listed functions, the memory and the heap's base, nothing else.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { webDir } from './harness.mjs';

const listed = [
  'vt_product_name', 'vt_product_vendor', 'vt_product_url', 'vt_product_description', 'vt_product_version',
  'vt_wam_identifier', 'vt_parameter_count', 'vt_parameter_id', 'vt_parameter_symbol', 'vt_parameter_name',
  'vt_parameter_unit', 'vt_parameter_comment', 'vt_parameter_min', 'vt_parameter_max', 'vt_parameter_default',
  'vt_parameter_type', 'vt_parameter_mapping', 'vt_parameter_step', 'vt_parameter_step_count', 'vt_parameter_flags',
  'vt_parameter_label_count', 'vt_parameter_label', 'vt_parameter_text', 'vt_parameter_decimals',
  'vt_parameter_text_sign', 'vt_parameter_text_unit', 'vt_channels',
  'vt_quantum_frames', 'vt_state_record_size', 'vt_state_record_capacity', 'vt_instance_bytes', 'vt_create',
  'vt_set_rate', 'vt_activate', 'vt_reset', 'vt_set_parameter', 'vt_get_parameter', 'vt_silent_after',
  'vt_input', 'vt_output', 'vt_process', 'vt_state_record', 'vt_save_state', 'vt_load_state', 'vt_destroy',
];

for (const file of ['vt_delay.wasm', 'vt_delay_simd128.wasm']) {
  test(`${file} imports nothing and exports only its entry points`, () => {
    const wasmModule = new WebAssembly.Module(readFileSync(join(webDir, 'lib', file)));
    assert.deepEqual(WebAssembly.Module.imports(wasmModule), []);
    const exports = WebAssembly.Module.exports(wasmModule);
    assert.deepEqual(
      exports.map((e) => `${e.kind} ${e.name}`).sort(),
      [...listed.map((name) => `function ${name}`), 'memory memory', 'global __heap_base'].sort(),
    );
  });
}
