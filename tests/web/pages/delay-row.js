// The row the delay line reads its time from, and its capacity from the
// row's maximum: the one row the delay's tests name. Imported by the test
// pages and by the tests in Node alike.
export const delaySymbol = 'delay';

// That row of a table whose rows carry their symbol.
export function delayRowOf(rows) { return rows.find((row) => row.symbol === delaySymbol); }
