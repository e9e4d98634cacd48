// The delay's AudioWorklet node in an OfflineAudioContext at 48 kHz, in
// headless Chromium: the browser session's render against the native one,
// bit for bit; impulses at whole and fractional delays against the delay
// line's definition; and a parameter change inside a quantum, which must
// take effect at the start of the next quantum.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { inEachBrowser, readFloats, renderDir, webDir } from './harness.mjs';
import { delayRow } from './identity.mjs';
import { delaySamples, wholeSampleDelay } from './whole-samples.mjs';

inEachBrowser((session, browserName) => {

  // First sample where two renders differ, with both bit patterns.
  function firstDifference(a, b) {
    const ua = new Uint32Array(a.buffer, a.byteOffset, a.length);
    const ub = new Uint32Array(b.buffer, b.byteOffset, b.length);
    for (let i = 0; i < Math.min(ua.length, ub.length); i += 1) {
      if (ua[i] !== ub[i]) {
        const hex = (v) => `0x${v.toString(16).padStart(8, '0')}`;
        return `sample ${i}: ${a[i]} (${hex(ua[i])}) in the browser against ${b[i]} (${hex(ub[i])}) natively`;
      }
    }
    return ua.length === ub.length ? null : `lengths ${ua.length} and ${ub.length}`;
  }

  test('the browser session renders bit for bit as the native build renders it', async () => {
    assert.ok(renderDir, 'VT_RENDER_DIR must name the native render folder');
    const base64 = await session.page.evaluate(async () => {
      const { renderThroughDelay, fromQuantum, fetchFloats, base64Of } = await import('/tests/offline.js');
      const input = await fetchFloats('/render/web-session/input.f32');
      const delays = await fetchFloats('/render/web-session/delay-ms.f32');
      const output = await renderThroughDelay(input, 48000, (param) => {
        delays.forEach((ms, q) => fromQuantum(param, q, ms, 48000));
      });
      return base64Of(output);
    });
    const bytes = Buffer.from(base64, 'base64');
    // Kept for scripts/compare-renders.sh, as a build's render folder:
    // <web>/render for Chromium, <web>/firefox/render for Firefox.
    const folder = browserName === 'chromium' ? join(webDir, 'render') : join(webDir, browserName, 'render');
    await mkdir(folder, { recursive: true });
    await writeFile(join(folder, 'web.f32'), bytes);
    const browser = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
    const native = await readFloats(join(renderDir, 'web.f32'));
    assert.equal(firstDifference(browser, native), null);
    assert.equal(session.errors.length, 0, session.errors.join('\n'));
  });

  test('both builds of the module, scalar and SIMD128, render the session bit for bit', async (t) => {
    const native = await readFloats(join(renderDir, 'web.f32'));
    for (const build of ['scalar', 'simd128']) {
      await t.test(build, async () => {
        const base64 = await session.page.evaluate(async (build) => {
          const modules = await import('/lib/delay-modules.js');
          const { DelayEngine, describeModule } = await import('/lib/delay-engine.js');
          const { fetchFloats, base64Of, quantum } = await import('/tests/offline.js');
          const wasmModule = new WebAssembly.Module(modules[build]);
          const { delayRowOf } = await import('/tests/delay-row.js');
        const { id } = delayRowOf(describeModule(wasmModule).parameters);
          const engine = new DelayEngine(wasmModule, 48000);
          const input = await fetchFloats('/render/web-session/input.f32');
          const delays = await fetchFloats('/render/web-session/delay-ms.f32');
          const output = new Float32Array(input.length);
          delays.forEach((ms, q) => {
            engine.setParameter(id, ms);
            engine.input.set(input.subarray(q * quantum, (q + 1) * quantum));
            engine.process(quantum);
            output.set(engine.output, q * quantum);
          });
          return base64Of(output);
        }, build);
        const bytes = Buffer.from(base64, 'base64');
        assert.equal(firstDifference(new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4), native), null);
      });
    }
  });

  // y[n] = x[n-D] + f * (x[n-D-1] - x[n-D]) with v = fs * (ms * 0.001f) in
  // binary32, D = floor(v), f = v - D: an impulse at 0 comes out as 1 - f at
  // D and f at D + 1, and nothing else. The line holds ceiling(fs * maximum
  // in seconds) samples of delay; a v at or past that (the maximum in ms
  // times 0.001f can round above it) is pinned to it, f = 0.
  function impulseByDefinition(ms, rate, length) {
    const v = delaySamples(ms, rate);
    const longest = Math.ceil(Math.fround(Math.fround(rate) * Math.fround(delayRow.maximum / 1000)));
    const whole = Math.min(Math.floor(v), longest);
    const f = whole === longest ? 0 : Math.fround(v - whole);
    const y = new Float32Array(length);
    y[whole] = Math.fround(1 + Math.fround(f * -1));
    y[whole + 1] = Math.fround(f * 1);
    return { whole, f, y };
  }

  test('an impulse comes out where the delay line\'s definition puts it', async (t) => {
    const cases = [
      { ms: 250, whole: 12000, f: 0 },                 // a whole number of samples
      { ms: 250.5, whole: 12024 },                     // half a millisecond is 24 samples at 48 kHz
      { ms: 250.01, whole: 12000 },                    // a fraction between two samples
      { ms: delayRow.maximum },                        // the longest delay
      { ms: delayRow.minimum },                        // the shortest
      { ms: 0, whole: 0, f: 0 },                       // no delay: the input in the same sample
      { ms: 250, whole: 11025, f: 0, rate: 44100 },    // other rates size the line for themselves
      { ms: delayRow.maximum, rate: 96000 },
      { ms: 0.01, whole: 0, rate: 96000 },             // less than a sample
    ].filter((c) => c.ms >= delayRow.minimum && c.ms <= delayRow.maximum);
    for (const c of cases) {
      const rate = c.rate ?? 48000;
      await t.test(`${c.ms} ms at ${rate} Hz`, async () => {
        const length = Math.ceil((rate * delayRow.maximum) / 1000) + 256;
        const output = await session.page.evaluate(async (ms, length, rate) => {
          const { renderThroughDelay } = await import('/tests/offline.js');
          const input = new Float32Array(length);
          input[0] = 1;
          return Array.from(await renderThroughDelay(input, rate, (param) => { param.value = ms; }));
        }, c.ms, length, rate);
        const expected = impulseByDefinition(c.ms, rate, length);
        if (c.whole !== undefined) assert.equal(expected.whole, c.whole);
        if (c.f !== undefined) assert.equal(expected.f, c.f);
        const nonZero = output.flatMap((value, i) => (value !== 0 ? [[i, value]] : []));
        const wanted = Array.from(expected.y).flatMap((value, i) => (value !== 0 ? [[i, value]] : []));
        assert.deepEqual(nonZero, wanted);
      });
    }
  });

  test('a change inside a quantum takes effect at the start of the next', async () => {
    const rate = 48000;
    const changeFrame = 20 * 128 + 50;
    // The shortest whole-sample delay, then one at least 1 ms longer.
    const first = wholeSampleDelay(delayRow.minimum, rate);
    const second = wholeSampleDelay(first.ms + 1, rate);
    // x[n] = n + 1, so each output tells the delay it was made with.
    const delays = await session.page.evaluate(async (rate, changeFrame, firstMs, secondMs) => {
      const { renderThroughDelay } = await import('/tests/offline.js');
      const input = Float32Array.from({ length: 40 * 128 }, (_, n) => n + 1);
      const output = await renderThroughDelay(input, rate, (param) => {
        param.setValueAtTime(firstMs, 0);
        param.setValueAtTime(secondMs, changeFrame / rate);
      });
      return Array.from(output, (y, n) => input[n] - y);
    }, rate, changeFrame, first.ms, second.ms);
    const firstChanged = delays.findIndex((d, n) => n >= first.samples && d !== first.samples);
    assert.equal(firstChanged, 21 * 128);
    assert.ok(delays.slice(firstChanged).every((d) => d === second.samples));
  });
});
