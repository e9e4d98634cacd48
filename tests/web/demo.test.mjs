// The demo page in each browser: one control per row of the build's table;
// after it has played a test sound, the scope shows input and output, and
// the impulse-response plot has its peak where the delay row's slider says,
// the longest delay at the last column. Where it cannot run (no AudioWorklet
// or WebAssembly, not a secure context, opened as a file) it says why, with
// every control disabled; an audio device that never starts gets a message.
// The screenshot is kept in <web>/screenshots/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { inEachBrowser, insecureHost, webDir } from './harness.mjs';
import { delayRow, parameterRows } from './identity.mjs';

inEachBrowser((session, browserName) => {

  // Per column of a canvas, how many of its pixels are near a colour.
  async function columnCounts(page, canvasId, [r, g, b]) {
    return page.evaluate((canvasId, r, g, b) => {
      const canvas = document.getElementById(canvasId);
      const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      const counts = new Array(width).fill(0);
      const rows = new Set();
      for (let y = 0; y < height; y += 1) {
        for (let x = 0; x < width; x += 1) {
          const i = 4 * (y * width + x);
          if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 60) {
            counts[x] += 1;
            rows.add(y);
          }
        }
      }
      return { counts, rows: rows.size };
    }, canvasId, r, g, b);
  }

  const blue = [0x2a, 0x6f, 0xdb];
  const orange = [0xd9, 0x48, 0x0f];

  const controlOf = (row) => `#parameter-${row.symbol}`;

  async function setControl(page, row, value) {
    await page.evaluate((selector, value) => {
      const control = document.querySelector(selector);
      control.value = value;
      control.dispatchEvent(new Event('input'));
    }, controlOf(row), value);
    await page.waitForFunction(
      (symbol, value) => JSON.parse(document.getElementById('impulse').dataset.values || '{}')[symbol] === value,
      {}, row.symbol, value,
    );
  }

  // Whether every control of a page is disabled.
  const everyControlDisabled = (page) => page.$$eval(
    'input, select, button',
    (all) => all.every((e) => e.matches(':disabled')),
  );

  test('one control per row of the table, each at its default', async () => {
    const { page } = session;
    await page.waitForSelector('body[data-ready="true"]');
    for (const row of parameterRows) {
      const control = await page.$eval(controlOf(row), (e) => ({
        min: Number(e.min), max: Number(e.max), value: Number(e.value), label: e.labels[0].textContent,
        text: e.nextElementSibling.textContent, disabled: e.matches(':disabled'),
      }));
      assert.deepEqual(control, {
        min: row.minimum, max: row.maximum, value: row.default, label: row.name,
        text: `${row.default.toFixed(2)} ${row.unit}`.trim(), disabled: false,
      }, row.symbol);
    }
  });

  test('after playing the test sound the plots are drawn, the impulse where the slider says', async (t) => {
    const { page } = session;
    await page.waitForSelector('body[data-ready="true"]');
    await page.select('#sound', 'drums');
    await page.click('#play');
    // Playing, or the page's word that the audio device did not start (a
    // headless Firefox here has none); the plots below are offline anyway.
    await page.waitForFunction(() => document.getElementById('play').textContent === 'Stop'
      || !document.getElementById('status').hidden);
    const playing = await page.$eval('#play', (e) => e.textContent === 'Stop');
    await setControl(page, delayRow, (delayRow.minimum + delayRow.maximum) / 2);
    await setControl(page, delayRow, 250);
    assert.equal(await page.$eval(`${controlOf(delayRow)} + output`, (e) => e.textContent), `250.00 ${delayRow.unit}`);
    if (playing) {
      await new Promise((resolve) => setTimeout(resolve, 1500));
      const scopeIn = await columnCounts(page, 'scope', blue);
      const scopeOut = await columnCounts(page, 'scope', orange);
      assert.ok(scopeIn.rows > 20, `the input trace spans ${scopeIn.rows} rows`);
      assert.ok(scopeOut.rows > 20, `the output trace spans ${scopeOut.rows} rows`);
    } else {
      t.diagnostic(`${browserName} started no audio output: the scope is not checked`);
    }
    await mkdir(join(webDir, 'screenshots'), { recursive: true });
    await page.screenshot({ path: join(webDir, 'screenshots', `demo-${browserName}.png`), fullPage: true });

    // The plot spans the tail at 48 kHz: sample 0 at column 0, the longest
    // delay's sample at the last column.
    const rate = 48000;
    const cases = [
      { ms: 250, sample: 12000 },
      { ms: delayRow.maximum, sample: Math.round((rate * delayRow.maximum) / 1000), last: true },
      { ms: delayRow.minimum, sample: Math.round((rate * delayRow.minimum) / 1000) },
    ].filter((c) => c.ms >= delayRow.minimum && c.ms <= delayRow.maximum);
    for (const c of cases) {
      await t.test(`${c.ms} ${delayRow.unit}`, async () => {
        await setControl(page, delayRow, c.ms);
        const impulse = await page.$eval('#impulse', (e) => ({ ...e.dataset, width: e.width }));
        assert.equal(Number(impulse.peakSample), c.sample);
        const column = Math.floor((c.sample * (impulse.width - 1)) / Number(impulse.spanSamples));
        if (c.last) assert.equal(column, impulse.width - 1);
        const bars = await columnCounts(page, 'impulse', orange);
        const tallest = bars.counts.indexOf(Math.max(...bars.counts));
        assert.equal(tallest, column);
        assert.ok(bars.counts[tallest] > 100, 'the peak is a full bar');
      });
    }
    assert.deepEqual(session.errors, []);
  });

  test('where the delay cannot run, the page says why and every control is disabled', async (t) => {
    const served = (host) => `${session.origin.replace('127.0.0.1', host)}/demo/index.html`;
    const cases = [
      { label: 'no AudioWorkletNode', url: served('127.0.0.1'), remove: 'AudioWorkletNode', says: /AudioWorkletNode/ },
      { label: 'no WebAssembly', url: served('127.0.0.1'), remove: 'WebAssembly', says: /WebAssembly/ },
      {
        label: 'not a secure context', url: served(insecureHost), says: /not a secure context: use https or localhost/,
      },
      { label: 'opened as a file', url: pathToFileURL(join(webDir, 'demo', 'index.html')).href, says: /from a server/ },
    ];
    for (const c of cases) {
      await t.test(c.label, async () => {
        const page = await session.browser.newPage();
        if (c.remove) await page.evaluateOnNewDocument((name) => { delete window[name]; }, c.remove);
        await page.goto(c.url);
        await page.waitForSelector('#unsupported:not([hidden])');
        assert.match(await page.$eval('#unsupported', (e) => e.textContent), c.says);
        assert.equal(await everyControlDisabled(page), true);
        await page.close();
      });
    }
  });

  test('when the audio device never starts, Play says so', async () => {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      AudioContext.prototype.resume = () => new Promise(() => {});
    });
    await page.goto(`${session.origin}/demo/index.html`);
    await page.waitForSelector('body[data-ready="true"]');
    await page.click('#play');
    await page.waitForSelector('#status:not([hidden])');
    assert.match(await page.$eval('#status', (e) => e.textContent), /did not start/);
    assert.equal(await page.$eval('#play', (e) => e.textContent), 'Play');
    await page.close();
  });
}, '/demo/index.html');
