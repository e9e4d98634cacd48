// The saved records of the tests, in the two forms every format reads: the
// short one (the one value as a little-endian binary32: what a table of the
// one delay row writes) and the versioned one (marker, version 1, count,
// then id and value per row). recordOf writes the form the module writes,
// as its size says (description.stateRecordSize).
export const versionedMarker = 0x7ff15456;

export function shortRecord(value) { return new Uint8Array(new Float32Array([value]).buffer); }

// entries: [id, value] pairs, in order.
export function versionedRecord(entries) {
  const view = new DataView(new ArrayBuffer(12 + 8 * entries.length));
  [versionedMarker, 1, entries.length].forEach((word, i) => view.setUint32(4 * i, word, true));
  entries.forEach(([id, value], i) => {
    view.setUint32(12 + 8 * i, id, true);
    view.setFloat32(16 + 8 * i, value, true);
  });
  return new Uint8Array(view.buffer);
}

// The record of `values` (plain values by row id; others at their defaults)
// for the table `parameters`, in the form a record of `size` bytes has.
export function recordOf(parameters, size, values) {
  const valueOf = (row) => (row.id in values ? values[row.id] : row.defaultValue);
  if (size === 4) return shortRecord(valueOf(parameters[0]));
  return versionedRecord(parameters.map((row) => [row.id, valueOf(row)]));
}
