// The plug-in's identity and parameter table as the build read them (the
// files CMake passes as VT_PLUGIN_FILE and VT_PARAMETERS_FILE: plugin.json
// and parameters.json unless the build names others), for tests that check
// what the browser build says against the files every format's headers are
// generated from.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { delayRowOf } from './pages/delay-row.js';

const sourceFile = (name) => fileURLToPath(new URL(`../../${name}`, import.meta.url));
const read = (file) => JSON.parse(readFileSync(file, 'utf8'));

export const identity = read(process.env.VT_PLUGIN_FILE || sourceFile('plugin.json'));
export const parameterRows = read(process.env.VT_PARAMETERS_FILE || sourceFile('parameters.json')).parameters;
export const delayRow = delayRowOf(parameterRows);
