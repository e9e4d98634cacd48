// Imported by the entry before the SDK: outside a secure context browsers
// offer no AudioWorklet, and the SDK's node class cannot even be defined.
// Say what is wrong, rather than fail on the missing class.
if (!globalThis.isSecureContext || !('AudioWorkletNode' in globalThis)) {
  throw new Error('no AudioWorklet: this page is not a secure context: use https or localhost');
}
