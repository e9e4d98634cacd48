// A plain Web Audio Module 2.0 host, as WAM hosts are: the WAM environment
// set up on a context with the SDK's host code (the copy npm installed for
// the tests, by its path), then a WAM's index.js imported by URL alone, an
// instance made and its GUI mounted. Nothing here knows the plug-in.
import { initializeWamHost } from '/node_modules/@webaudiomodules/sdk/dist/index.js';

const groups = new WeakMap();

// The host group of a context, set up once.
async function hostGroupOf(context) {
  if (!groups.has(context)) groups.set(context, initializeWamHost(context));
  const [hostGroupId] = await groups.get(context);
  return hostGroupId;
}

// An instance of the WAM at `url` in `context`, with an optional state.
export async function loadWam(url, context, state) {
  const { default: Wam } = await import(url);
  if (!Wam.isWebAudioModuleConstructor) throw new TypeError(`${url}: its default export is no WAM`);
  return Wam.createInstance(await hostGroupOf(context), context, state);
}

// Makes the GUI of an instance and mounts it, as the API promises: an Element.
export async function mountGui(wam) {
  const gui = await wam.createGui();
  if (!(gui instanceof Element)) throw new TypeError(`createGui() gave ${gui}, not an Element`);
  document.getElementById('mount').replaceChildren(gui);
  return gui;
}
