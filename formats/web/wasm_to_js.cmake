# cmake -DSCALAR=<scalar.wasm> -DSIMD128=<simd128.wasm> -DOUT=<modules.js> -P wasm_to_js.cmake
# Writes both builds of the module as an ES module that exports their bytes,
# for an AudioWorkletGlobalScope, which cannot fetch: the processor compiles
# the module while its own script is evaluated, so it can describe its
# parameters before any node exists. The default export is the SIMD128 build
# where the browser validates it, else the scalar one; the browser tests show
# both render alike, bit for bit.
function(hex_of file out)
  file(READ "${file}" hex HEX)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()
hex_of("${SCALAR}" scalar)
hex_of("${SIMD128}" simd128)
file(WRITE "${OUT}" "// Written by the build from vt_delay.wasm and vt_delay_simd128.wasm; not edited by hand.
function bytesOf(hex) {
  const bytes = new Uint8Array(hex.length / 2);
  for (let i = 0; i < bytes.length; i += 1) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
  return bytes;
}
export const scalar = bytesOf('${scalar}');
export const simd128 = bytesOf('${simd128}');
export default WebAssembly.validate(simd128) ? simd128 : scalar;
")
