// The WebAssembly module's cost per 128-frame render quantum, in Node.js
// (the V8 engine Chromium runs the module with): one vt_process call from
// JavaScript on the module's own input and output buffers, for each build of
// the module (scalar, SIMD128) and the delays the native benchmarks use.
// Medians of interleaved repetitions, written as JSON beside vt_bench's
// results for bench/report.py:
//   node bench/wasm_bench.mjs <build>/web <out.json>
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [webDir, outFile] = process.argv.slice(2);
if (!webDir || !outFile) throw new Error('usage: wasm_bench.mjs <build>/web <out.json>');
const { DelayEngine, describeModule } = await import(pathToFileURL(join(webDir, 'lib', 'delay-engine.js')));

const rate = 48000;
const frames = 128;
const delays = [0, 10, 2505, 10000];  // tenths of a millisecond, as bench_support.h's
const builds = { scalar: 'vt_delay.wasm', simd128: 'vt_delay_simd128.wasm' };
const repetitions = 7;
const callsPerRepetition = 100000;

function engineFor(file, tenths) {
  const wasmModule = new WebAssembly.Module(readFileSync(join(webDir, 'lib', file)));
  const engine = new DelayEngine(wasmModule, rate);
  engine.setParameter(describeModule(wasmModule).parameters[0].id, tenths / 10);
  for (let i = 0; i < frames; i += 1) engine.input[i] = Math.sin(i * 0.37) * 0.5;
  for (let i = 0; i < 50000; i += 1) engine.process(frames);
  return engine;
}

const cases = [];
for (const [build, file] of Object.entries(builds)) {
  for (const tenths of delays) cases.push({ build, tenths, engine: engineFor(file, tenths), times: [] });
}
for (let r = 0; r < repetitions; r += 1) {
  for (const c of cases) {
    const { engine } = c;
    const start = process.hrtime.bigint();
    for (let i = 0; i < callsPerRepetition; i += 1) engine.process(frames);
    c.times.push(Number(process.hrtime.bigint() - start) / callsPerRepetition);
  }
}
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const results = cases.map(({ build, tenths, times }) => ({ build, block: frames, 'delay_0.1ms': tenths, ns: median(times) }));
writeFileSync(outFile, JSON.stringify({ node: process.version, rate, repetitions, results }, null, 2));
for (const r of results) console.log(`${r.build} ${r['delay_0.1ms'] / 10} ms: ${r.ns.toFixed(1)} ns per quantum`);
