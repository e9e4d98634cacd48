// What every browser test shares: a static server on the loopback address for
// the built web folder, the renders and the test pages, and Debian's
// Chromium and Firefox ESR, headless, driven through puppeteer-core (CDP for
// Chromium, WebDriver BiDi for Firefox; installed by npm ci into the web
// folder, which is also where the Web Audio Module SDK lies).
//
// Environment: VT_WEB_DIR the built web folder, VT_RENDER_DIR the native
// build's render folder, VT_WEB_TABLES_DIR the folders of other tables
// (served under /tables/), CHROMIUM and FIREFOX the browsers (CHROMIUM else
// `chromium` on PATH; without FIREFOX the tests run in Chromium alone).
import { describe, before, after } from 'node:test';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';

export const webDir = process.env.VT_WEB_DIR;
export const renderDir = process.env.VT_RENDER_DIR;
// The browser folders of the suite's other tables (tests/web/CMakeLists.txt).
export const tablesDir = process.env.VT_WEB_TABLES_DIR;
if (!webDir) throw new Error('VT_WEB_DIR must name the built web folder');
const pagesDir = fileURLToPath(new URL('./pages/', import.meta.url));

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.json': 'application/json',
  '.wasm': 'application/wasm', '.f32': 'application/octet-stream', '.css': 'text/css', '.png': 'image/png',
};

// URL prefix -> folder. A path that leaves its folder is refused.
function routes() {
  const table = [['/tests/', pagesDir], ['/', webDir]];
  if (renderDir) table.unshift(['/render/', renderDir]);
  if (tablesDir) table.unshift(['/tables/', tablesDir]);
  return table;
}

// A static server of `table` (the test routes by default); with `cors`, every
// answer allows any origin, as a server that hosts a plug-in for others does.
export async function startServer({ table = routes(), cors = false } = {}) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const [prefix, folder] = table.find(([p]) => path.startsWith(p));
    const file = normalize(join(folder, path.slice(prefix.length)));
    if (!file.startsWith(normalize(folder + sep))) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      const headers = { 'content-type': types[extname(file)] ?? 'application/octet-stream' };
      if (cors) headers['access-control-allow-origin'] = '*';
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The browsers the tests run in, each test file in every one.
export const browserNames = process.env.FIREFOX ? ['chromium', 'firefox'] : ['chromium'];

async function puppeteer() {
  const require = createRequire(join(webDir, 'package.json'));
  return (await import(pathToFileURL(require.resolve('puppeteer-core')))).default;
}

// A host name that resolves to the loopback address but is no potentially
// trustworthy origin, as a LAN name is: a page from it is not a secure context.
export const insecureHost = 'vt-insecure.test';

// A headless browser that reaches nothing but the loopback server, where
// audio may start without a click. Root needs Chromium's --no-sandbox
// (Chromium will not start otherwise); no one else gets it.
export async function launchBrowser(name = 'chromium') {
  if (name === 'firefox') {
    return (await puppeteer()).launch({
      browser: 'firefox', executablePath: process.env.FIREFOX, headless: true,
      extraPrefsFirefox: {
        'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0,
        'network.dns.localDomains': insecureHost,
      },
    });
  }
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--enable-precise-memory-info', '--js-flags=--expose-gc',
    `--host-resolver-rules=MAP ${insecureHost} 127.0.0.1`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return (await puppeteer()).launch({ executablePath: chromiumPath(), headless: true, args });
}

// A browser and a blank page of the server's origin, for one test file;
// the page's console errors are collected to show with a failure.
export async function openSession(pagePath = '/tests/blank.html', browserName = 'chromium') {
  const { server, origin } = await startServer();
  const browser = await launchBrowser(browserName);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(origin + pagePath);
  return {
    origin, browser, page, errors, browserName,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// The tests `body(session, browserName)` declares, once in each browser, in
// a session opened before them (the session object is filled in then).
export function inEachBrowser(body, pagePath) {
  for (const name of browserNames) {
    describe(name, () => {
      const session = {};
      before(async () => { Object.assign(session, await openSession(pagePath, name)); });
      after(async () => { await session.close?.(); });
      body(session, name);
    });
  }
}

export async function readFloats(file) {
  const bytes = await readFile(file);
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
}
