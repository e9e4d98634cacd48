// One control per row of the parameter table, drawn by the row's kind: the
// controls of the demo page and of the Web Audio Module's GUI. A float is a
// slider (over the log of its range where its mapping is log, in its steps
// where it has some), a whole number a slider in steps of one, a switch a
// checkbox, a list a select of its labels, a read-only row a read-out; a
// hidden row is not drawn. No row is named here: labels, units, ranges,
// steps and texts come from the rows the module describes.

// The text of a value by the row's text rule, as the native formats show it:
// "hundredths" two decimals and the unit; "decimals" the row's places,
// rounded half away from zero, a "+" before a positive value where the rule
// says so, the unit where it says so; "labels" the value's label.
export function valueText(row, value) {
  const { rule, decimals, sign, unit } = row.text;
  if (rule === 'labels') return row.labels[Math.round(value)] ?? '';
  const places = rule === 'hundredths' ? 2 : decimals;
  let digits = Math.abs(value).toFixed(places);
  if (Number(digits) !== 0 && value < 0) digits = `-${digits}`;
  else if (Number(digits) !== 0 && sign && rule === 'decimals') digits = `+${digits}`;
  const withUnit = rule === 'hundredths' || unit;
  return withUnit && row.unit ? `${digits} ${row.unit}` : digits;
}

// A slider with the value's text beside it. A log row's slider runs over the
// normalized position (its ends exact); every other over the plain range, in
// the row's steps (any value for a continuous float).
function slider(document, row, id) {
  const input = document.createElement('input');
  const log = row.mapping === 'log' && row.stepCount === 0;
  const ratio = row.max / row.min;
  const plainOf = (n) => (n >= 1 ? row.max : row.min * ratio ** n);
  const positionOf = (v) => (v >= row.max ? 1 : Math.log(v / row.min) / Math.log(ratio));
  let step = 'any';
  if (row.stepCount > 0) step = row.type === 'float' ? row.step : 1;
  Object.assign(input, log ? { type: 'range', id, min: 0, max: 1, step: 'any' }
    : { type: 'range', id, min: row.min, max: row.max, step });
  input.style.flex = '1';
  const text = document.createElement('output');
  text.htmlFor = id;
  const valueOf = () => (log ? plainOf(Number(input.value)) : Number(input.value));
  return {
    input,
    parts: [input, text],
    get value() { return valueOf(); },
    show(value) {
      input.value = log ? positionOf(value) : value;
      text.textContent = valueText(row, log ? value : valueOf());
    },
  };
}

// A switch: a checkbox, checked for 1.
function checkbox(document, row, id) {
  const input = document.createElement('input');
  Object.assign(input, { type: 'checkbox', id });
  return {
    input,
    parts: [input],
    get value() { return input.checked ? 1 : 0; },
    show(value) { input.checked = value >= 0.5; },
  };
}

// A list: a select of its labels, the value the label's index.
function select(document, row, id) {
  const input = document.createElement('select');
  input.id = id;
  row.labels.forEach((label, index) => input.append(new Option(label, String(index))));
  return {
    input,
    parts: [input],
    get value() { return Number(input.value); },
    show(value) { input.value = String(Math.round(value)); },
  };
}

// A read-only row: the text of the value the core last wrote, nothing to move.
function readOut(document, row, id) {
  const text = document.createElement('output');
  text.id = id;
  let shown = row.defaultValue;
  return {
    input: null,
    parts: [text],
    get value() { return shown; },
    show(value) {
      shown = value;
      text.textContent = valueText(row, value);
      text.dataset.value = String(value);
    },
  };
}

// The control maker of a row's kind.
function makerOf(row) {
  if (row.flags.readOnly) return readOut;
  if (row.type === 'bool') return checkbox;
  if (row.type === 'enum') return select;
  return slider;
}

// The element id of a row's control: its symbol, which the table keeps unique.
export function controlId(row) { return `parameter-${row.symbol}`; }

// How often the read-outs ask for the read-only rows' values.
const readOutIntervalMs = 100;

// The controls of the rows that are drawn (every row but a hidden one), in
// one element: `onInput(row, value)` is called as the user moves one.
// show(row, value) sets what a control shows (the value the plug-in holds);
// values() answers what each control of a row the host writes shows, by
// symbol. With read-only rows, `readOutputs()` (a promise of their values by
// symbol) is asked every 100 ms while the element is in a document.
export function createParameterControls(document, rows, onInput, { readOutputs } = {}) {
  const element = document.createElement('div');
  element.className = 'parameters';
  const drawn = rows.filter((row) => !row.flags.hidden);
  const controls = new Map();
  for (const row of drawn) {
    const control = makerOf(row)(document, row, controlId(row));
    const line = document.createElement('div');
    line.className = 'row';
    Object.assign(line.style, { display: 'flex', gap: '0.8rem', alignItems: 'center' });
    const label = document.createElement('label');
    label.htmlFor = controlId(row);
    label.textContent = row.name;
    line.append(label, ...control.parts);
    element.append(line);
    control.show(row.defaultValue);
    if (control.input) {
      control.input.addEventListener('input', () => {
        control.show(control.value);
        onInput(row, control.value);
      });
    }
    controls.set(row, control);
  }
  const meters = drawn.filter((row) => row.flags.readOnly);
  if (meters.length && readOutputs) {
    let connected = false;
    const poll = async () => {
      if (element.isConnected) {
        connected = true;
        const values = await readOutputs();
        for (const row of meters) if (row.symbol in values) controls.get(row).show(values[row.symbol]);
      } else if (connected) {
        return;  // taken off the page: no more requests
      }
      setTimeout(poll, readOutIntervalMs);
    };
    poll();
  }
  return {
    element,
    show(row, value) { controls.get(row)?.show(value); },
    values() {
      return Object.fromEntries(drawn.filter((row) => !row.flags.readOnly)
        .map((row) => [row.symbol, controls.get(row).value]));
    },
  };
}
