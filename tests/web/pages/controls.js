// In-page helper of the browser tests: what the parameter controls of a page
// (the demo's or a WAM GUI's) show, row by row, as plain data.
export function describeControls(root) {
  return [...root.querySelectorAll('.parameters .row')].map((line) => {
    const label = line.querySelector('label');
    const control = document.getElementById(label.htmlFor);
    const seen = { label: label.textContent, id: control.id, tag: control.tagName.toLowerCase() };
    if (seen.tag === 'input') Object.assign(seen, { type: control.type });
    if (control.type === 'range') {
      Object.assign(seen, { min: control.min, max: control.max, step: control.step });
      seen.text = control.nextElementSibling.textContent;
    }
    if (control.type === 'checkbox') seen.checked = control.checked;
    if (seen.tag === 'select') Object.assign(seen, { options: [...control.options].map((o) => o.text), value: control.value });
    if (seen.tag === 'output') seen.text = control.textContent;
    return seen;
  });
}
