// WAM parameter ids are texts: each parameter of the module's table goes by
// its name. Shared by the entry and the processor.
export function wamParameterId(parameter) { return parameter.name; }
