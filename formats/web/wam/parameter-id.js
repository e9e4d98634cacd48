// WAM parameter ids are texts: each row of the module's table goes by its
// symbol, as the LV2 port does. Shared by the entry and the processor.
export function wamParameterId(parameter) { return parameter.symbol; }
