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

// A row of parameters.json as the module must describe it (lib/delay-engine.js's
// fields): its kind with the table's defaults and implied ranges filled in.
export function describedRow(row) {
  const type = row.type ?? 'float';
  const labels = row.labels ?? (type === 'bool' ? ['Off', 'On'] : []);
  const min = type === 'bool' || type === 'enum' ? 0 : row.minimum;
  let max = row.maximum;
  if (type === 'bool') max = 1;
  if (type === 'enum') max = labels.length - 1;
  const step = row.step ?? 0;
  let stepCount = 0;
  if (type === 'int') stepCount = max - min;
  else if (type === 'bool' || type === 'enum') stepCount = labels.length - 1;
  else if (step > 0) stepCount = Math.round((max - min) / step);
  const flags = row.flags ?? [];
  let text = { rule: 'labels' };
  if (row.text === 'hundredths') text = { rule: 'hundredths' };
  else if (type === 'float' || type === 'int') {
    text = { rule: 'decimals', decimals: type === 'int' ? 0 : 2, sign: false, unit: true, ...row.text };
  }
  return {
    id: Number(row.id), symbol: row.symbol, name: row.name, unit: row.unit, min, max, defaultValue: row.default,
    type, mapping: row.mapping ?? 'linear', step, stepCount, labels,
    flags: { bypass: flags.includes('bypass'), hidden: flags.includes('hidden'), readOnly: flags.includes('readOnly') },
    text,
  };
}

// The browser folders the suite builds, each with the files it was built
// from: the shipped table (or the build's), and the tests' own tables where
// the build made their folders (tests/web/CMakeLists.txt).
export const webTables = [
  { label: 'the build\'s table', base: '/', plugin: identity, rows: parameterRows },
  ...[['two rows', 'two', 'VT_TWO'], ['every kind, stereo', 'kinds', 'VT_KINDS']]
    .filter(([, , prefix]) => process.env[`${prefix}_PARAMETERS_FILE`])
    .map(([label, folder, prefix]) => ({
      label, base: `/tables/${folder}/`,
      plugin: read(process.env[`${prefix}_PLUGIN_FILE`]),
      rows: read(process.env[`${prefix}_PARAMETERS_FILE`]).parameters,
    })),
];
