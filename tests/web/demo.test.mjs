// The demo page in headless Chromium: after it has played a test sound, the
// scope shows input and output, and the impulse-response plot has its peak
// where the Delay slider says; a browser without AudioWorklet or WebAssembly
// gets a message instead. The screenshot is kept in <web>/screenshots/.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { openSession, webDir } from './harness.mjs';

let session;
before(async () => { session = await openSession('/demo/index.html'); });
after(async () => { await session?.close(); });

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

async function setDelay(page, ms) {
  await page.evaluate((ms) => {
    const slider = document.getElementById('delay');
    slider.value = ms;
    slider.dispatchEvent(new Event('input'));
  }, ms);
  await page.waitForFunction((ms) => document.getElementById('impulse').dataset.delayMs === String(ms), {}, ms);
}

test('after playing the test sound the plots are drawn, the impulse where the slider says', async () => {
  const { page } = session;
  await page.waitForSelector('body[data-ready="true"]');
  await page.select('#sound', 'drums');
  await page.click('#play');
  for (const ms of [600, 250]) await setDelay(page, ms);
  await page.waitForFunction(() => document.getElementById('play').textContent === 'Stop');
  await new Promise((resolve) => setTimeout(resolve, 1500));

  assert.equal(await page.$eval('#delay-text', (e) => e.textContent), '250.0 ms');
  const scopeIn = await columnCounts(page, 'scope', blue);
  const scopeOut = await columnCounts(page, 'scope', orange);
  assert.ok(scopeIn.rows > 20, `the input trace spans ${scopeIn.rows} rows`);
  assert.ok(scopeOut.rows > 20, `the output trace spans ${scopeOut.rows} rows`);

  // 800 columns for 0..1000 ms at 48 kHz: 60 samples a column, 12000 at 250 ms.
  const impulse = await page.$eval('#impulse', (c) => ({ ...c.dataset, width: c.width }));
  assert.equal(impulse.peakSample, '12000');
  const bars = await columnCounts(page, 'impulse', orange);
  const tallest = bars.counts.indexOf(Math.max(...bars.counts));
  assert.equal(tallest, Math.floor((250 / 1000) * impulse.width));
  assert.ok(bars.counts[tallest] > 100, 'the peak is a full bar');

  await mkdir(join(webDir, 'screenshots'), { recursive: true });
  await page.screenshot({ path: join(webDir, 'screenshots', 'demo.png'), fullPage: true });
  assert.deepEqual(session.errors, []);
});

test('without AudioWorklet or WebAssembly the page says so', async (t) => {
  for (const name of ['AudioWorkletNode', 'WebAssembly']) {
    await t.test(name, async () => {
      const page = await session.browser.newPage();
      await page.evaluateOnNewDocument((name) => { delete window[name]; }, name);
      await page.goto(`${session.origin}/demo/index.html`);
      await page.waitForSelector('#unsupported:not([hidden])');
      assert.match(await page.$eval('#unsupported', (e) => e.textContent), new RegExp(name));
      assert.equal(await page.$eval('#play', (e) => e.disabled), true);
      await page.close();
    });
  }
});
