// Each kind of row in the browser, for every table the suite builds a
// browser folder of (the build's own, the two-row table, the stereo table of
// every kind): the module describes each row with its kind, the node's
// AudioParams and channels follow it, and the demo page and the Web Audio
// Module's GUI draw one control per row by its kind (a hidden row none).
// With the table of every kind: AudioParam automation of each kind is heard
// in the output, the stereo channels stay apart, and the peak read-out shows
// the output's peak.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { inEachBrowser } from './harness.mjs';
import { describedRow, webTables } from './identity.mjs';

const kindsTable = webTables.find((t) => t.base === '/tables/kinds/');

// The control a row must get, as tests/web/pages/controls.js reads it; null for none.
function expectedControl(row) {
  const r = describedRow(row);
  if (r.flags.hidden) return null;
  const seen = { label: r.name, id: `parameter-${r.symbol}` };
  if (r.flags.readOnly) return { ...seen, tag: 'output' };
  if (r.type === 'bool') return { ...seen, tag: 'input', type: 'checkbox', checked: r.defaultValue === 1 };
  if (r.type === 'enum') return { ...seen, tag: 'select', options: r.labels, value: String(r.defaultValue) };
  const range = { ...seen, tag: 'input', type: 'range' };
  if (r.mapping === 'log') return { ...range, min: '0', max: '1', step: 'any' };
  let step = 'any';
  if (r.stepCount > 0) step = String(r.type === 'float' ? r.step : 1);
  return { ...range, min: String(r.min), max: String(r.max), step };
}

// What the controls show, with the texts left out (they are checked apart).
const withoutTexts = (controls) => controls.map(({ text, ...rest }) => rest);

inEachBrowser((session) => {
  test('each row is described with its kind, and the node\'s AudioParams and channels follow it', async (t) => {
    for (const table of webTables) {
      await t.test(table.label, async () => {
        const seen = await session.page.evaluate(async (base) => {
          const { createDelayNode, describeDelay } = await import(`${base}lib/delay-node.js`);
          const { parameters, channels } = describeDelay();
          const context = new OfflineAudioContext(2, 128, 48000);
          const node = await createDelayNode(context);
          const audioParams = [...node.parameters].map(([name, p]) => [name, p.minValue, p.maxValue, p.defaultValue]);
          return {
            parameters: parameters.map(({ comment, ...row }) => row), channels, audioParams,
            nodeChannels: [node.channelCount, node.channelCountMode],
          };
        }, table.base);
        assert.deepEqual(seen.parameters, table.rows.map(describedRow));
        const channels = table.plugin.channels ?? 1;
        assert.equal(seen.channels, channels);
        assert.deepEqual(seen.nodeChannels, [channels, 'explicit']);
        const writable = table.rows.map(describedRow).filter((r) => !r.flags.readOnly);
        assert.deepEqual(seen.audioParams.sort(), writable
          .map((r) => [r.name, Math.fround(r.min), Math.fround(r.max), Math.fround(r.defaultValue)]).sort());
      });
    }
  });

  test('the demo page and the WAM GUI draw one control per row, by its kind', async (t) => {
    for (const table of webTables) {
      const expected = table.rows.map(expectedControl).filter(Boolean);
      await t.test(`${table.label}: the demo page`, async () => {
        const page = await session.browser.newPage();
        await page.goto(`${session.origin}${table.base}demo/index.html`);
        await page.waitForSelector('body[data-ready="true"]');
        const controls = await page.evaluate(async () => {
          const { describeControls } = await import('/tests/controls.js');
          return describeControls(document);
        });
        assert.deepEqual(withoutTexts(controls), expected);
        await page.close();
      });
      await t.test(`${table.label}: the WAM GUI and parameter info`, async () => {
        const page = await session.browser.newPage();
        await page.goto(`${session.origin}/tests/wam-host.html`);
        const { controls, info } = await page.evaluate(async (base) => {
          const { loadWam, mountGui } = await import('/tests/wam-host.js');
          const { describeControls } = await import('/tests/controls.js');
          const wam = await loadWam(new URL(`${base}wam/index.js`, location.href).href, new AudioContext());
          const all = await wam.audioNode.getParameterInfo();
          return {
            controls: describeControls(await mountGui(wam)),
            info: Object.values(all).map((p) => [p.id, p.type, p.minValue, p.maxValue, p.defaultValue, p.choices]),
          };
        }, table.base);
        assert.deepEqual(withoutTexts(controls), expected);
        // Each row a host writes, by its kind; a read-only row is none.
        const wamType = { float: 'float', int: 'int', bool: 'boolean', enum: 'choice' };
        assert.deepEqual(info, table.rows.map(describedRow).filter((r) => !r.flags.readOnly)
          .map((r) => [r.symbol, wamType[r.type], r.min, r.max, r.defaultValue, r.type === 'enum' ? r.labels : []]));
        await page.close();
      });
    }
  });

  test('a two-row table gets two controls, the second its own row', { skip: !webTables[1] && 'no two-row folder' },
    async () => {
      const page = await session.browser.newPage();
      await page.goto(`${session.origin}/tables/two/demo/index.html`);
      await page.waitForSelector('body[data-ready="true"]');
      const labels = await page.$$eval('.parameters .row label', (all) => all.map((l) => l.textContent));
      assert.deepEqual(labels, webTables[1].rows.map((r) => r.name));
      await page.close();
    });

  const kinds = kindsTable ? false : 'no folder of the table of every kind';

  test('each kind\'s text beside its control follows the row\'s text rule', { skip: kinds }, async () => {
    const page = await session.browser.newPage();
    await page.goto(`${session.origin}/tables/kinds/demo/index.html`);
    await page.waitForSelector('body[data-ready="true"]');
    const texts = await page.evaluate(async () => {
      const { describeControls } = await import('/tests/controls.js');
      const { valueText } = await import('/tables/kinds/lib/parameter-controls.js');
      const { describeDelay } = await import('/tables/kinds/lib/delay-node.js');
      const row = (symbol) => describeDelay().parameters.find((r) => r.symbol === symbol);
      return {
        shown: Object.fromEntries(describeControls(document).filter((c) => 'text' in c).map((c) => [c.id, c.text])),
        cases: [['gain', 2.25], ['gain', -0.04], ['gain', -12.35], ['cutoff', 19999.5], ['offset', 12],
          ['routing', 2], ['bypass', 1], ['peak', 0.0625], ['peak', 0.1235], ['trim', 0.5]]
          .map(([s, v]) => [s, v, valueText(row(s), v)]),
      };
    });
    assert.deepEqual(texts.shown, {
      'parameter-cutoff': '1000 Hz', 'parameter-gain': '0.0 dB', 'parameter-offset': '8', 'parameter-peak': '0.000',
    });
    // Halves away from zero on the double's exact value: 2.25 and 0.0625 are
    // halves, 0.1235 and -12.35 lie just below one in magnitude.
    assert.deepEqual(texts.cases, [
      ['gain', 2.25, '+2.3 dB'], ['gain', -0.04, '0.0 dB'], ['gain', -12.35, '-12.3 dB'],
      ['cutoff', 19999.5, '20000 Hz'], ['offset', 12, '12'], ['routing', 2, 'Mono'], ['bypass', 1, 'On'],
      ['peak', 0.0625, '0.063'], ['peak', 0.1235, '0.123'], ['trim', 0.5, '+0.5 dB'],
    ]);
    await page.close();
  });

  test('the demo\'s controls give the node plain values: a log slider by its position, a list by index',
    { skip: kinds }, async () => {
      const page = await session.browser.newPage();
      await page.goto(`${session.origin}/tables/kinds/demo/index.html`);
      await page.waitForSelector('body[data-ready="true"]');
      const seen = await page.evaluate(async () => {
        const moved = async (id, set) => {
          const control = document.getElementById(id);
          set(control);
          control.dispatchEvent(new Event('input'));
          return control.nextElementSibling?.textContent ?? null;
        };
        const cutoffText = await moved('parameter-cutoff', (c) => { c.value = '0.5'; });
        await moved('parameter-routing', (c) => { c.value = '2'; });
        await moved('parameter-bypass', (c) => { c.checked = true; });
        return { cutoffText };
      });
      // Halfway along 20..20000 Hz on a log scale: 20 x 1000^0.5 Hz.
      assert.equal(seen.cutoffText, '632 Hz');
      await page.waitForFunction(() => JSON.parse(document.getElementById('impulse').dataset.values).bypass === 1);
      const values = await page.$eval('#impulse', (e) => JSON.parse(e.dataset.values));
      assert.ok(Math.abs(values.cutoff - 20 * Math.sqrt(1000)) < 1e-9, `cutoff ${values.cutoff}`);
      assert.equal(values.routing, 2);
      assert.equal('trim' in values || 'peak' in values, false, 'no value of a hidden or read-only row');
      await page.close();
    });

  test('AudioParam automation of each kind is heard, and the stereo channels stay apart', { skip: kinds }, async (t) => {
    // An impulse into one channel at quantum 2, every row at its default
    // until quantum 1, then at the case's values.
    const render = (values, channel = 0) => session.page.evaluate(async (values, channel) => {
      const { createDelayNode, describeDelay } = await import('/tables/kinds/lib/delay-node.js');
      const rate = 48000;
      const context = new OfflineAudioContext(2, 512, rate);
      const buffer = context.createBuffer(2, 512, rate);
      buffer.getChannelData(channel)[256] = 1;
      const source = new AudioBufferSourceNode(context, { buffer });
      const node = await createDelayNode(context);
      for (const row of describeDelay().parameters) {
        if (row.symbol in values) node.parameters.get(row.name).setValueAtTime(values[row.symbol], 127.5 / rate);
      }
      source.connect(node).connect(context.destination);
      source.start(0);
      const out = await context.startRendering();
      return [0, 1].map((c) => Array.from(out.getChannelData(c).subarray(256)));
    }, values, channel);
    const first = (samples) => samples.findIndex((v) => v !== 0);
    const base = await render({});
    await t.test('defaults: the left impulse comes out on the left alone, offset by 8', () => {
      assert.equal(first(base[0]), 8);
      assert.equal(first(base[1]), -1);
    });
    await t.test('the right channel alone likewise', async () => {
      const right = await render({}, 1);
      assert.equal(first(right[0]), -1);
      assert.deepEqual(right[1], base[0]);
    });
    const cases = [
      ['offset (int), 20.4 snapped to 20', { offset: 20.4 }, (o) => first(o[0]) === 20 && first(o[1]) === -1],
      ['cutoff (log float) at its maximum: more of the impulse at once', { cutoff: 20000 },
        (o) => o[0][8] > 4 * base[0][8]],
      ['gain (linear float) -20 dB: a tenth', { gain: -20 }, (o) => Math.abs(o[0][8] / base[0][8] - 0.1) < 1e-6],
      ['trim (hidden, stepped) 0.3 dB snapped to 0.5 dB', { trim: 0.3 },
        (o) => Math.abs(o[0][8] / base[0][8] - 10 ** (0.5 / 20)) < 1e-6],
      ['routing (enum) Swap: the left input on the right', { routing: 1 },
        (o) => first(o[0]) === -1 && first(o[1]) === 8],
      ['routing (enum) Mono: half on each', { routing: 2 },
        (o) => Math.abs(o[0][8] - base[0][8] / 2) < 1e-7 && o[1][8] === o[0][8]],
      ['bypass (bool): the input itself', { bypass: 1 }, (o) => o[0][0] === 1 && first(o[1]) === -1
        && o[0].slice(1).every((v) => v === 0)],
    ];
    for (const [label, values, heard] of cases) {
      await t.test(label, async () => {
        const out = await render(values);
        assert.ok(heard(out), `left ${out[0].slice(0, 24)} right ${out[1].slice(0, 24)}`);
      });
    }
  });

  test('the peak read-out shows the output\'s peak, in the node and in the WAM GUI', { skip: kinds }, async (t) => {
    // A constant 0.625 on the left through the bypass: the peak of the output's
    // last block, read once the rendering is done (the processor stays).
    const expected = 0.625;
    await t.test('the node', async () => {
      const peak = await session.page.evaluate(async () => {
        const { createDelayNode, describeDelay, readOutputs } = await import('/tables/kinds/lib/delay-node.js');
        const context = new OfflineAudioContext(2, 4096, 48000);
        const node = await createDelayNode(context);
        const bypass = describeDelay().parameters.find((r) => r.flags.bypass);
        node.parameters.get(bypass.name).value = 1;
        const source = new ConstantSourceNode(context, { offset: 0.625 });
        const merger = new ChannelMergerNode(context, { numberOfInputs: 2 });
        source.connect(merger, 0, 0);
        merger.connect(node).connect(context.destination);
        source.start(0);
        await context.startRendering();
        return readOutputs(node);
      });
      assert.deepEqual(peak, { peak: expected });
    });
    await t.test('the WAM GUI', async () => {
      const page = await session.browser.newPage();
      await page.goto(`${session.origin}/tests/wam-host.html`);
      const text = await page.evaluate(async () => {
        const { loadWam, mountGui } = await import('/tests/wam-host.js');
        const context = new OfflineAudioContext(2, 4096, 48000);
        const wam = await loadWam(new URL('/tables/kinds/wam/index.js', location.href).href, context);
        const gui = await mountGui(wam);
        await wam.audioNode.setParameterValues({ bypass: { id: 'bypass', value: 1, normalized: false } });
        const source = new ConstantSourceNode(context, { offset: 0.625 });
        const merger = new ChannelMergerNode(context, { numberOfInputs: 2 });
        source.connect(merger, 0, 0);
        merger.connect(wam.audioNode).connect(context.destination);
        source.start(0);
        await context.startRendering();
        const readOut = gui.querySelector('output#parameter-peak');
        const started = Date.now();
        while (readOut.textContent !== '0.625' && Date.now() - started < 5000) {
          await new Promise((resolve) => { setTimeout(resolve, 50); });
        }
        return readOut.textContent;
      });
      assert.equal(text, '0.625');
      await page.close();
    });
  });
});
