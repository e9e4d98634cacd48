# cmake -DWASM=<module.wasm> -DOUT=<module.js> -P wasm_to_js.cmake
# Writes the module's bytes as an ES module that exports them as a
# Uint8Array, for an AudioWorkletGlobalScope, which cannot fetch: the
# processor compiles the module while its own script is evaluated, so it can
# describe its parameters before any node exists.
file(READ "${WASM}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR bytes "${length} / 2")
file(WRITE "${OUT}" "// Written by the build from vt_delay.wasm (${bytes} bytes); not edited by hand.
const hex = '${hex}';
const bytes = new Uint8Array(hex.length / 2);
for (let i = 0; i < bytes.length; i += 1) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
export default bytes;
")
