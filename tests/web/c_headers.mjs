// Texts and numbers read straight from the C headers, for tests that check
// what the browser build says against the definitions every format compiles.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../../', import.meta.url));

export function headerText(relativePath) { return readFileSync(root + relativePath, 'utf8'); }

// The string a #define stands for: its literals concatenated, over lines
// ending in a backslash.
export function defineText(source, name) {
  const joined = source.replace(/\\\n/g, ' ');
  const match = joined.match(new RegExp(`#define ${name} (.*)`));
  if (!match) throw new Error(`no #define ${name}`);
  return [...match[1].matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1]).join('');
}

// The number a constant is given: `constexpr double name = 1000.0;`.
export function constantNumber(source, name) {
  const match = source.match(new RegExp(`\\b${name} = (0x[0-9A-Fa-f]+|[-+0-9.eE]+);`));
  if (!match) throw new Error(`no constant ${name}`);
  return Number(match[1]);
}
