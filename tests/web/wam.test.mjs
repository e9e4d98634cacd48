// The Web Audio Module in the SDK's own host set-up (initializeWamHost):
// its descriptor and parameter list against plugin.json and parameters.json, audio
// through it, the state record round trip, and the refusal of records the
// native plug-ins refuse too.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { identity, parameterRows } from './identity.mjs';
import { openSession } from './harness.mjs';

let session;
before(async () => {
  session = await openSession();
  // One realtime context (suspended: nothing is heard) with the host set up,
  // and a helper that makes an instance in it.
  await session.page.evaluate(async () => {
    const { initializeWamHost } = await import('@webaudiomodules/sdk');
    const { default: DelayWam } = await import('/wam/index.js');
    const context = new AudioContext({ sampleRate: 48000 });
    await context.suspend();
    const [hostGroupId] = await initializeWamHost(context);
    globalThis.newWam = (state) => DelayWam.createInstance(hostGroupId, context, state);
    globalThis.record = (value) => new Uint8Array(new Float32Array([value]).buffer);
    // The versioned form: marker, version, count, then id and value per row.
    globalThis.versioned = (id, value, count = 1) => {
      const view = new DataView(new ArrayBuffer(12 + 8 * count));
      [0x7ff15456, 1, count].forEach((word, i) => view.setUint32(4 * i, word, true));
      for (let i = 0; i < count; i += 1) {
        view.setUint32(12 + 8 * i, id, true);
        view.setFloat32(16 + 8 * i, value, true);
      }
      return new Uint8Array(view.buffer);
    };
  });
});
after(async () => { await session?.close(); });

test('the descriptor is the product\'s identity', async () => {
  const descriptor = await session.page.evaluate(async () => (await globalThis.newWam()).descriptor);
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

test('the state is the native record, and a new instance takes it back', async () => {
  const result = await session.page.evaluate(async () => {
    const first = await globalThis.newWam();
    const [id] = Object.keys(await first.audioNode.getParameterInfo());
    await first.audioNode.setParameterValues({ [id]: { id, value: 123.25, normalized: false } });
    const saved = await first.audioNode.getState();
    const second = await globalThis.newWam(saved);
    const values = await second.audioNode.getParameterValues(false);
    // Out of range, set by a host: saved clamped, as every format saves it.
    await first.audioNode.setParameterValues({ [id]: { id, value: 5000, normalized: false } });
    return {
      saved: Array.from(saved),
      expected: Array.from(globalThis.record(123.25)),
      restored: values[id].value,
      clamped: Array.from(await first.audioNode.getState()),
      max: Array.from(globalThis.record(1000)),
    };
  });
  assert.deepEqual(result.saved, result.expected);
  assert.equal(result.restored, 123.25);
  assert.deepEqual(result.clamped, result.max);
});

test('records the native plug-ins refuse are refused, and leave the value', async (t) => {
  const cases = [
    ['three bytes', 'new Uint8Array(3)'],
    ['five bytes', 'new Uint8Array(5)'],
    ['no bytes', 'new Uint8Array(0)'],
    ['a NaN', 'globalThis.record(NaN)'],
    ['a versioned record with a NaN', `globalThis.versioned(${parameterRows[0].id}, NaN)`],
    ['a versioned record cut short', `globalThis.versioned(${parameterRows[0].id}, 5).subarray(0, 18)`],
    ['not bytes', '({ parameterValues: {} })'],
  ];
  for (const [label, make] of cases) {
    await t.test(label, async () => {
      const result = await session.page.evaluate(async (make) => {
        const wam = await globalThis.newWam(globalThis.record(250));
        let refusal = null;
        try {
          await wam.audioNode.setState(eval(make));
        } catch (error) {
          refusal = error.name;
        }
        return { refusal, kept: Array.from(await wam.audioNode.getState()), was: Array.from(globalThis.record(250)) };
      }, make);
      assert.equal(result.refusal, 'RangeError');
      assert.deepEqual(result.kept, result.was);
    });
  }
  await t.test('a versioned record is taken, as every native format takes it', async () => {
    const kept = await session.page.evaluate(async (id) => {
      const wam = await globalThis.newWam();
      await wam.audioNode.setState(globalThis.versioned(id, 321.5));
      return Array.from(await wam.audioNode.getState());
    }, Number(parameterRows[0].id));
    assert.deepEqual(kept, Array.from(new Uint8Array(new Float32Array([321.5]).buffer)));
  });
  await t.test('an infinite value is taken, clamped to the range', async () => {
    const kept = await session.page.evaluate(async () => {
      const wam = await globalThis.newWam();
      await wam.audioNode.setState(globalThis.record(Infinity));
      return Array.from(await wam.audioNode.getState());
    });
    assert.deepEqual(kept, Array.from(new Uint8Array(new Float32Array([1000]).buffer)));
  });
});

test('audio through the WAM: an impulse at 250 ms comes out at sample 12000', async () => {
  const peaks = await session.page.evaluate(async () => {
    const { initializeWamHost } = await import('@webaudiomodules/sdk');
    const { default: DelayWam } = await import('/wam/index.js');
    const context = new OfflineAudioContext(1, 24000, 48000);
    const [hostGroupId] = await initializeWamHost(context);
    const wam = await DelayWam.createInstance(hostGroupId, context, globalThis.record(250));
    const buffer = context.createBuffer(1, 24000, 48000);
    buffer.getChannelData(0)[0] = 1;
    const source = new AudioBufferSourceNode(context, { buffer });
    source.connect(wam.audioNode).connect(context.destination);
    source.start(0);
    const output = (await context.startRendering()).getChannelData(0);
    return Array.from(output).flatMap((v, i) => (v !== 0 ? [[i, v]] : []));
  });
  assert.deepEqual(peaks, [[12000, 1]]);
});

test('WAM automation lands at its sample', async () => {
  const delays = await session.page.evaluate(async () => {
    const { initializeWamHost } = await import('@webaudiomodules/sdk');
    const { default: DelayWam } = await import('/wam/index.js');
    const rate = 48000;
    const context = new OfflineAudioContext(1, 40 * 128, rate);
    const [hostGroupId] = await initializeWamHost(context);
    const wam = await DelayWam.createInstance(hostGroupId, context);
    const [id] = Object.keys(await wam.audioNode.getParameterInfo());
    // 1 ms (48 samples) from frame 2400, inside quantum 18.
    wam.audioNode.scheduleEvents({ type: 'wam-automation', time: 2400 / rate, data: { id, value: 1, normalized: false } });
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
  });
  const firstChanged = delays.findIndex((d) => d !== 0);
  assert.equal(firstChanged, 2400);
  assert.ok(delays.slice(firstChanged).every((d) => d === 48));
});
