// The plug-in's identity and parameter table as the sources hold them
// (plugin.json, parameters.json), for tests that check what the browser
// build says against the files every format's headers are generated from.
import { readFileSync } from 'node:fs';

const read = (name) => JSON.parse(readFileSync(new URL(`../../${name}`, import.meta.url), 'utf8'));

export const identity = read('plugin.json');
export const parameterRows = read('parameters.json').parameters;
