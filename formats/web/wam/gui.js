// The Web Audio Module's GUI: the demo page's parameter controls, one per
// row of the module's table by its kind, wired to the WAM node. A control
// shows what the plug-in holds: the values it answers when the GUI is made,
// and after each move the value it took (clamped to the row's range, on its
// step); a read-out shows what the core last wrote to a read-only row.
import { createParameterControls } from '../lib/parameter-controls.js';
import { wamParameterId } from './parameter-id.js';

export async function createGuiElement(wam, rows) {
  const node = wam.audioNode;
  const showHeld = async () => {
    const values = await node.getParameterValues(false);
    for (const row of rows) {
      const held = values[wamParameterId(row)];
      if (held) controls.show(row, held.value);
    }
  };
  const controls = createParameterControls(document, rows, async (row, value) => {
    const id = wamParameterId(row);
    await node.setParameterValues({ [id]: { id, value, normalized: false } });
    await showHeld();
  }, { readOutputs: () => node.getOutputValues() });
  await showHeld();
  controls.element.classList.add('wam-gui');
  return controls.element;
}
