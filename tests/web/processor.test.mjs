// The AudioWorklet processor's own duties: no object created in process(),
// whatever the input and the parameter do; and silence passed without the
// module once the line holds only zeros, with the very output the module
// would have given.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { inEachBrowser, tablesDir } from './harness.mjs';

inEachBrowser((session, browserName) => {

  // Every allocation in the calls of a named function (or below them), as the
  // sampling heap profiler sees it with a fine interval, collected objects too.
  function bytesAllocatedIn(profile, functionName) {
    let total = 0;
    const walk = (node, inside) => {
      const frame = node.callFrame;
      const here = inside || frame.functionName === functionName;
      if (here) total += node.selfSize;
      for (const child of node.children) walk(child, here);
    };
    walk(profile.head, false);
    return total;
  }

  const heapProfiler = browserName === 'chromium' || 'the sampling heap profiler is Chromium\'s';
  // The shipped folder, and the stereo table of every kind where the build
  // made it (its read-only row written after every quantum).
  const folders = [['the build\'s table', '/'], ...(tablesDir ? [['every kind, stereo', '/tables/kinds/']] : [])];
  for (const [label, base] of folders) test(`process() creates no objects: ${label}`,
    { skip: heapProfiler !== true && heapProfiler }, async () => {
    // The processor class is taken on the page's own thread, with the three
    // names an AudioWorkletGlobalScope gives it, and run for many quanta under
    // the heap profiler, next to a control that makes one small array a quantum.
    await session.page.evaluate(async (base) => {
      globalThis.AudioWorkletProcessor = class { constructor() { this.port = {}; } };
      globalThis.registerProcessor = (name, constructor) => { globalThis.DelayProcessor = constructor; };
      globalThis.sampleRate = 48000;
      await import(`${base}lib/delay-processor.js?on-the-page`);
      const { describeDelay } = await import(`${base}lib/delay-node.js`);
      const { delayRowOf } = await import('/tests/delay-row.js');
      const { parameters: rows, channels } = describeDelay();
      const processor = new globalThis.DelayProcessor({});
      const noise = Float32Array.from({ length: 128 }, (_, i) => Math.sin(i * 12.9898) * 0.5);
      const silence = new Float32Array(128);
      const channel = new Float32Array(128);
      const connected = Array.from({ length: channels }, () => channel);
      const unconnected = [];
      const inputs = [connected];
      const outputs = [Array.from({ length: channels }, () => new Float32Array(128))];
      const driven = new Float32Array(1);
      // Every row at its default, the delay row (else the first float row) driven.
      const parameters = {};
      for (const p of rows) if (!p.flags.readOnly) parameters[p.name] = new Float32Array([p.defaultValue]);
      const row = delayRowOf(rows) ?? rows.find((p) => p.type === 'float' && !p.flags.readOnly);
      parameters[row.name] = driven;
      // Sound, a changing value, long silence (the cheap path) and no input.
      function driveQuantum(i) {
        const phase = i % 1000;
        channel.set(phase < 300 ? noise : silence);
        driven[0] = row.min + (row.max - row.min) * (phase < 100 ? phase / 400 : 0.25);
        inputs[0] = phase < 900 ? connected : unconnected;
        processor.process(inputs, outputs, parameters);
      }
      function allocatingQuantum(i) {
        driveQuantum(i);
        globalThis.sink = [i];
      }
      // The profiler names a sample by the frames on the machine stack, and a
      // function inlined into its caller has none of its own: so each window
      // is judged by everything below its own loop, which stays a frame.
      function processWindow(count) {
        for (let i = 0; i < count; i += 1) driveQuantum(i);
      }
      function controlWindow(count) {
        for (let i = 0; i < count; i += 1) allocatingQuantum(i);
      }
      Object.assign(globalThis, { processWindow, controlWindow });
      // Long enough for the optimising compiler to have taken process() up:
      // code not yet optimised boxes the numbers it holds, which is the
      // engine's doing, not the processor's.
      processWindow(100000);
    }, base);
    // The optimising compiler works on a thread of its own, so on a busy
    // machine process() may still run unoptimised code, which boxes numbers,
    // in a window: up to three windows are profiled, and the processor passes
    // once one shows no object made below process(). An object process()
    // itself makes comes in every quantum, so it shows in every window.
    const cdp = await session.page.createCDPSession();
    await cdp.send('HeapProfiler.enable');
    const seen = [];
    for (let round = 0; round < 3 && !seen.includes(0); round += 1) {
      await cdp.send('HeapProfiler.startSampling', {
        samplingInterval: 16, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true,
      });
      await session.page.evaluate(() => {
        globalThis.processWindow(20000);
        globalThis.controlWindow(20000);
      });
      const { profile } = await cdp.send('HeapProfiler.stopSampling');
      // The profiler samples: of the control's 20000 arrays it sees a share.
      assert.ok(bytesAllocatedIn(profile, 'controlWindow') >= 20000, 'the profiler saw the control allocate');
      seen.push(bytesAllocatedIn(profile, 'processWindow'));
    }
    assert.ok(seen.includes(0), `bytes made below process() in each window: ${seen.join(', ')}`);
  });

  test('silence after sound comes out as the module gives it, also once the module is skipped', async () => {
    const differences = await session.page.evaluate(async () => {
      const { renderThroughDelay, quantum } = await import('/tests/offline.js');
      const { DelayEngine, describeModule } = await import('/lib/delay-engine.js');
      const { default: bytes } = await import('/lib/delay-modules.js');
      const { delayRowOf } = await import('/tests/delay-row.js');
      const rate = 48000;
      const longest = delayRowOf(describeModule(new WebAssembly.Module(bytes)).parameters).max;
      // 0.5 s of sound, silence half a second longer than the line, 0.5 s of
      // sound; the delay 300 ms, the longest in the silence's last half
      // second, and 20.5 ms for the second sound.
      const silenceEnd = Math.ceil(longest / 500) / 2 + 1;
      const input = new Float32Array(Math.ceil(((silenceEnd + 0.5) * rate) / quantum) * quantum);
      for (let i = 0; i < input.length; i += 1) {
        if (i < rate / 2 || i >= silenceEnd * rate) input[i] = Math.sin(i * 0.01) * 0.25 + (i % 97) / 400;
      }
      const at = (q) => {
        const seconds = (q * quantum) / rate;
        if (seconds < silenceEnd - 0.5) return 300;
        return seconds < silenceEnd ? longest : 20.5;
      };
      const output = await renderThroughDelay(input, rate, (param) => {
        for (let q = 0; q * quantum < input.length; q += 1) {
          param.setValueAtTime(at(q), q === 0 ? 0 : (q * quantum - 0.5) / rate);
        }
      });
      const wasmModule = new WebAssembly.Module(bytes);
      const engine = new DelayEngine(wasmModule, rate);
      const { id } = delayRowOf(describeModule(wasmModule).parameters);
      const differing = [];
      for (let q = 0; q * quantum < input.length; q += 1) {
        engine.setParameter(id, at(q));
        engine.input.set(input.subarray(q * quantum, (q + 1) * quantum));
        engine.process(quantum);
        for (let i = 0; i < quantum; i += 1) {
          if (!Object.is(engine.output[i], output[q * quantum + i])) differing.push(q * quantum + i);
        }
      }
      return differing;
    });
    assert.deepEqual(differences.slice(0, 10), [], 'the first differing samples');
  });
});
