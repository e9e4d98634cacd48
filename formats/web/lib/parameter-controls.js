// One control per row of the parameter table, drawn by the row's kind: the
// controls of the demo page and of the Web Audio Module's GUI. Every row is a
// linear float today, shown as a slider; a new kind is one more entry in
// `controlMakers`. No row is named here: labels, units, ranges and defaults
// come from the rows the module describes.

// The text of a value as the native formats show it: two decimals (the
// table's "hundredths") and the unit.
function valueText(row, value) {
  return row.unit ? `${value.toFixed(2)} ${row.unit}` : value.toFixed(2);
}

// A linear float: a slider over the row's range, with its text beside it.
function linearSlider(document, row, id) {
  const input = document.createElement('input');
  Object.assign(input, { type: 'range', id, min: row.min, max: row.max, step: 'any', value: row.defaultValue });
  input.style.flex = '1';
  const text = document.createElement('output');
  text.htmlFor = id;
  return {
    input,
    parts: [input, text],
    get value() { return Number(input.value); },
    show(value) {
      input.value = value;
      text.textContent = valueText(row, Number(input.value));
    },
  };
}

const controlMakers = { linear: linearSlider };

// The kind of a row, as the module describes it.
function kindOf(row) { return row.kind ?? 'linear'; }

// The element id of a row's control: its symbol, which the table keeps unique.
export function controlId(row) { return `parameter-${row.symbol}`; }

// The controls of `rows`, in one element: `onInput(row, value)` is called
// as the user moves one. show(row, value) sets what a control shows (the
// value the plug-in holds); values() answers what each shows, by symbol.
export function createParameterControls(document, rows, onInput) {
  const element = document.createElement('div');
  element.className = 'parameters';
  const controls = rows.map((row) => {
    const make = controlMakers[kindOf(row)];
    if (!make) throw new TypeError(`no control for a row of kind ${kindOf(row)}`);
    const control = make(document, row, controlId(row));
    const line = document.createElement('div');
    line.className = 'row';
    Object.assign(line.style, { display: 'flex', gap: '0.8rem', alignItems: 'center' });
    const label = document.createElement('label');
    label.htmlFor = controlId(row);
    label.textContent = row.name;
    line.append(label, ...control.parts);
    element.append(line);
    control.show(row.defaultValue);
    control.input.addEventListener('input', () => {
      control.show(control.value);
      onInput(row, control.value);
    });
    return control;
  });
  return {
    element,
    show(row, value) { controls[rows.indexOf(row)].show(value); },
    values() { return Object.fromEntries(rows.map((row, i) => [row.symbol, controls[i].value])); },
  };
}
