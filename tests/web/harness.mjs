// What every browser test shares: a static server on the loopback address for
// the built web folder, the renders and the test pages, and Debian's
// Chromium, headless, driven through puppeteer-core (installed by npm ci
// into the web folder, which is also where the Web Audio Module SDK lies).
//
// Environment: VT_WEB_DIR the built web folder, VT_RENDER_DIR the native
// build's render folder, CHROMIUM the browser (else `chromium` on PATH).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';

export const webDir = process.env.VT_WEB_DIR;
export const renderDir = process.env.VT_RENDER_DIR;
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
  return table;
}

export async function startServer() {
  const table = routes();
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
      response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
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

async function puppeteer() {
  const require = createRequire(join(webDir, 'package.json'));
  return (await import(pathToFileURL(require.resolve('puppeteer-core')))).default;
}

// A headless Chromium that reaches nothing but the loopback server. Root
// needs --no-sandbox (Chromium will not start otherwise); no one else gets it.
export async function launchBrowser() {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--enable-precise-memory-info', '--js-flags=--expose-gc',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return (await puppeteer()).launch({ executablePath: chromiumPath(), headless: true, args });
}

// A browser and a blank page of the server's origin, for one test file;
// the page's console errors are collected to show with a failure.
export async function openSession(pagePath = '/tests/blank.html') {
  const { server, origin } = await startServer();
  const browser = await launchBrowser();
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(origin + pagePath);
  return {
    origin, browser, page, errors,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

export async function readFloats(file) {
  const bytes = await readFile(file);
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
}
