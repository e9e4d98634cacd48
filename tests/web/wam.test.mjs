// The Web Audio Module as WAM hosts load it: imported by URL alone, from
// another origin and path, into a plain host page with no import map
// (pages/wam-host.html), in each browser. Its descriptor and parameter list
// against the build's plugin.json and parameter table, its GUI (an Element,
// one control per row), values answered as the engine holds them, audio
// through it, automation at its sample, the state record round trip, and
// the refusal of records the native plug-ins refuse too.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { identity, parameterRows, delayRow } from './identity.mjs';
import { inEachBrowser, insecureHost, startServer, webDir } from './harness.mjs';
import { wholeSampleDelay } from './whole-samples.mjs';

// The package as npm packs it, served from another origin under a path of
// its own, as a plug-in's site serves it to hosts.
const packageDir = process.env.VT_WEB_PACKAGE_DIR;
let elsewhere;
before(async () => {
  assert.ok(packageDir, 'VT_WEB_PACKAGE_DIR must name the staged npm package');
  elsewhere = await startServer({ table: [['/plug-ins/any/where/', packageDir]], cors: true });
});
after(async () => { await new Promise((resolve) => elsewhere.server.close(resolve)); });

test('the WAM SDK in wam/sdk is the one the lock file pins, unchanged', () => {
  const require = createRequire(join(webDir, 'package.json'));
  const sdkEntry = require.resolve('@webaudiomodules/sdk');
  assert.ok(readFileSync(join(packageDir, 'wam', 'sdk', 'index.js')).equals(readFileSync(sdkEntry)));
});

inEachBrowser((session) => {
  before(async () => {
    // One realtime context (suspended: nothing is heard) with the host set
    // up, and helpers that make an instance in it and write records.
    await session.page.evaluate(async (url) => {
      const { loadWam } = await import('/tests/wam-host.js');
      const context = new AudioContext({ sampleRate: 48000 });
      await context.suspend();
      globalThis.wamUrl = url;
      globalThis.newWam = (state) => loadWam(url, context, state);
      Object.assign(globalThis, await import('/tests/state-record.js'));
      // The table and record size as the package's own module describes them.
      const { describeModule } = await import(new URL('../lib/delay-engine.js', url));
      const { default: bytes } = await import(new URL('../lib/delay-modules.js', url));
      globalThis.description = describeModule(new WebAssembly.Module(bytes));
      globalThis.recordSize = globalThis.description.stateRecordSize;
      globalThis.warnings = [];
      const warn = console.warn;
      console.warn = (...args) => {
        globalThis.warnings.push(args.join(' '));
        warn(...args);
      };
    }, `${elsewhere.origin}/plug-ins/any/where/wam/index.js`);
  });

  test('the descriptor is the product\'s identity, and createInstance warns of nothing', async () => {
    const { descriptor, warnings } = await session.page.evaluate(async () => {
      const wam = await globalThis.newWam();
      return { descriptor: wam.descriptor, warnings: globalThis.warnings };
    });
    const plainGlue = identity.editions.fx_delay;
    assert.equal(descriptor.identifier, identity.clapId);
    assert.equal(descriptor.name, identity.name + plainGlue.nameSuffix);
    assert.equal(descriptor.vendor, identity.vendor);
    assert.equal(descriptor.version, identity.version);
    assert.equal(descriptor.description, identity.description);
    assert.equal(descriptor.website, identity.url);
    assert.equal(descriptor.apiVersion, '2.0.0');
    assert.equal(descriptor.hasAudioInput && descriptor.hasAudioOutput, true);
    assert.equal(descriptor.hasMidiInput, false);
    assert.deepEqual(warnings, []);
    assert.deepEqual(session.errors, []);
  });

  test('outside a secure context the WAM says what is wrong', async () => {
    const page = await session.browser.newPage();
    await page.goto(`${session.origin.replace('127.0.0.1', insecureHost)}/tests/blank.html`);
    const message = await page.evaluate(async () => {
      try {
        const { default: Wam } = await import('/wam/index.js');
        await Wam.createInstance('no host group', new OfflineAudioContext(1, 128, 48000));
        return 'created';
      } catch (error) {
        return error.message;
      }
    });
    await page.close();
    assert.match(message, /not a secure context: use https or localhost/);
  });

  test('the parameter list is the parameter table', async () => {
    const info = await session.page.evaluate(async () => (await globalThis.newWam()).audioNode.getParameterInfo());
    assert.deepEqual(Object.keys(info), parameterRows.map((row) => row.symbol));
    for (const row of parameterRows) {
      const p = info[row.symbol];
      assert.deepEqual(
        [p.label, p.units, p.type, p.minValue, p.maxValue, p.defaultValue],
        [row.name, row.unit, 'float', row.minimum, row.maximum, row.default],
      );
    }
  });

  test('the GUI is an Element with one control per row, showing and setting what the engine holds', async () => {
    const gui = await session.page.evaluate(async () => {
      const { mountGui } = await import('/tests/wam-host.js');
      const wam = await globalThis.newWam();
      const element = await mountGui(wam);
      const inputs = [...element.querySelectorAll('input')];
      const shown = inputs.map((e) => ({ id: e.id, min: Number(e.min), max: Number(e.max), value: Number(e.value) }));
      // The first control moved to its middle: the plug-in takes it.
      const [first] = inputs;
      const middle = Math.fround((Number(first.min) + Number(first.max)) / 2);
      first.value = middle;
      first.dispatchEvent(new Event('input'));
      const id = first.id.replace(/^parameter-/, '');
      // Asked until the node has it (the test's time limit ends a wait for ever).
      let held = (await wam.audioNode.getParameterValues(false))[id].value;
      while (held !== middle) {
        await new Promise((resolve) => { setTimeout(resolve, 10); });
        held = (await wam.audioNode.getParameterValues(false))[id].value;
      }
      return { shown, held, middle, mounted: document.getElementById('mount').contains(element) };
    });
    assert.equal(gui.mounted, true);
    assert.deepEqual(gui.shown, parameterRows.map((row) => ({
      id: `parameter-${row.symbol}`, min: row.minimum, max: row.maximum, value: row.default,
    })));
    assert.equal(gui.held, gui.middle);
  });

  test('values outside the range are answered and saved as the engine holds them: clamped', async (t) => {
    const cases = [
      ['above the maximum', (row) => row.maximum + 4000, (row) => row.maximum],
      ['below the minimum', (row) => row.minimum - 4000, (row) => row.minimum],
      ['inside the range', (row) => (row.minimum + 3 * row.maximum) / 4, (row) => (row.minimum + 3 * row.maximum) / 4],
    ];
    for (const [label, set, held] of cases) {
      await t.test(label, async () => {
        const values = Object.fromEntries(parameterRows.map((row) => [row.symbol, set(row)]));
        const result = await session.page.evaluate(async (values) => {
          const wam = await globalThis.newWam();
          const update = Object.fromEntries(
            Object.entries(values).map(([id, value]) => [id, { id, value, normalized: false }]),
          );
          await wam.audioNode.setParameterValues(update);
          const answered = await wam.audioNode.getParameterValues(false);
          return {
            answered: Object.fromEntries(Object.entries(answered).map(([id, v]) => [id, v.value])),
            saved: Array.from(await wam.audioNode.getState()),
          };
        }, values);
        const expected = Object.fromEntries(parameterRows.map((row) => [row.symbol, Math.fround(held(row))]));
        assert.deepEqual(result.answered, expected);
        const savedExpected = await session.page.evaluate((byId) => {
          const { parameters } = globalThis.description;
          return Array.from(globalThis.recordOf(parameters, globalThis.recordSize, byId));
        }, Object.fromEntries(parameterRows.map((row) => [Number(row.id), held(row)])));
        assert.deepEqual(result.saved, savedExpected);
      });
    }
  });

  test('the state is the native record, and a new instance takes it back', async () => {
    const value = (delayRow.minimum + delayRow.maximum) / 4 + 0.25;
    const result = await session.page.evaluate(async (symbol, value) => {
      const first = await globalThis.newWam();
      await first.audioNode.setParameterValues({ [symbol]: { id: symbol, value, normalized: false } });
      const saved = await first.audioNode.getState();
      const second = await globalThis.newWam(saved);
      return {
        saved: Array.from(saved),
        restored: (await second.audioNode.getParameterValues(false))[symbol].value,
        again: Array.from(await second.audioNode.getState()),
      };
    }, delayRow.symbol, value);
    assert.equal(result.restored, Math.fround(value));
    assert.deepEqual(result.again, result.saved);
  });

  test('records the native plug-ins refuse are refused, and leave the values', async (t) => {
    const id = Number(delayRow.id);
    const kept = delayRow.minimum + (delayRow.maximum - delayRow.minimum) / 4;
    const cases = [
      ['three bytes', 'new Uint8Array(3)'],
      ['five bytes', 'new Uint8Array(5)'],
      ['no bytes', 'new Uint8Array(0)'],
      ['a NaN', 'globalThis.shortRecord(NaN)'],
      ['a versioned record with a NaN', `globalThis.versionedRecord([[${id}, NaN]])`],
      ['a versioned record cut short', `globalThis.versionedRecord([[${id}, 5]]).subarray(0, 18)`],
      ['not bytes', '({ parameterValues: {} })'],
    ];
    for (const [label, make] of cases) {
      await t.test(label, async () => {
        const result = await session.page.evaluate(async (make, symbol, kept) => {
          const wam = await globalThis.newWam();
          await wam.audioNode.setParameterValues({ [symbol]: { id: symbol, value: kept, normalized: false } });
          const before = Array.from(await wam.audioNode.getState());
          let refusal = null;
          try {
            await wam.audioNode.setState(eval(make));
          } catch (error) {
            refusal = error.name;
          }
          return { refusal, kept: Array.from(await wam.audioNode.getState()), before };
        }, make, delayRow.symbol, kept);
        assert.equal(result.refusal, 'RangeError');
        assert.deepEqual(result.kept, result.before);
      });
    }
    const taken = [
      ['a versioned record is taken, as every native format takes it', 321.5, 321.5],
      ['an infinite value is taken, clamped to the range', Infinity, delayRow.maximum],
    ];
    for (const [label, value, held] of taken) {
      await t.test(label, async () => {
        const answered = await session.page.evaluate(async (id, value, symbol) => {
          const wam = await globalThis.newWam();
          await wam.audioNode.setState(globalThis.versionedRecord([[id, value]]));
          return (await wam.audioNode.getParameterValues(false))[symbol].value;
        }, id, value, delayRow.symbol);
        assert.equal(answered, Math.min(held, delayRow.maximum));
      });
    }
  });

  test('audio through the WAM: an impulse at 250 ms comes out at sample 12000', async () => {
    const peaks = await session.page.evaluate(async (symbol) => {
      const { loadWam } = await import('/tests/wam-host.js');
      const context = new OfflineAudioContext(1, 24000, 48000);
      const wam = await loadWam(globalThis.wamUrl, context);
      await wam.audioNode.setParameterValues({ [symbol]: { id: symbol, value: 250, normalized: false } });
      const buffer = context.createBuffer(1, 24000, 48000);
      buffer.getChannelData(0)[0] = 1;
      const source = new AudioBufferSourceNode(context, { buffer });
      source.connect(wam.audioNode).connect(context.destination);
      source.start(0);
      const output = (await context.startRendering()).getChannelData(0);
      return Array.from(output).flatMap((v, i) => (v !== 0 ? [[i, v]] : []));
    }, delayRow.symbol);
    assert.deepEqual(peaks, [[12000, 1]]);
  });

  test('WAM automation lands at its sample', async () => {
    const rate = 48000;
    // The shortest whole-sample delay, then one at least 1 ms longer.
    const first = wholeSampleDelay(delayRow.minimum, rate);
    const second = wholeSampleDelay(first.ms + 1, rate);
    const delays = await session.page.evaluate(async (symbol, rate, firstMs, secondMs) => {
      const { loadWam } = await import('/tests/wam-host.js');
      const context = new OfflineAudioContext(1, 40 * 128, rate);
      const wam = await loadWam(globalThis.wamUrl, context);
      await wam.audioNode.setParameterValues({ [symbol]: { id: symbol, value: firstMs, normalized: false } });
      // The second delay from frame 2400, inside quantum 18.
      const automation = { id: symbol, value: secondMs, normalized: false };
      wam.audioNode.scheduleEvents({ type: 'wam-automation', time: 2400 / rate, data: automation });
      // Answered after the event, which the same port carries first: queued.
      await wam.audioNode.getParameterValues(false);
      // x[n] = n + 1, so each output tells the delay it was made with.
      const input = Float32Array.from({ length: 40 * 128 }, (_, n) => n + 1);
      const buffer = context.createBuffer(1, input.length, rate);
      buffer.copyToChannel(input, 0);
      const source = new AudioBufferSourceNode(context, { buffer });
      source.connect(wam.audioNode).connect(context.destination);
      source.start(0);
      const output = (await context.startRendering()).getChannelData(0);
      return Array.from(output, (y, n) => input[n] - y);
    }, delayRow.symbol, rate, first.ms, second.ms);
    const firstChanged = delays.findIndex((d, n) => n >= first.samples && d !== first.samples);
    assert.equal(firstChanged, 2400);
    assert.ok(delays.slice(firstChanged).every((d) => d === second.samples));
  });
}, '/tests/wam-host.html');
