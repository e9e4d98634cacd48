// The one parameter, "Delay", as the host's generic editor and automation
// see it: its record, its current value, its text both ways, and flush.
#include <string.h>

#include "delay_parameter.h"
#include "delay_text.h"
#include "plugin.h"

namespace {

uint32_t paramsCount(const clap_plugin*) { return 1; }

bool paramsGetInfo(const clap_plugin*, uint32_t index, clap_param_info* info) {
    if (index != 0 || !info) return false;
    memset(info, 0, sizeof *info);
    info->id = dataDelayParamId;
    info->flags = CLAP_PARAM_IS_AUTOMATABLE;
    strcpy(info->name, VT_DELAY_PARAM_NAME);
    info->min_value = dataDelayMinMs;
    info->max_value = dataDelayMaxMs;
    info->default_value = dataDelayDefaultMs;
    return true;
}

bool paramsGetValue(const clap_plugin* plugin, clap_id id, double* value) {
    if (id != dataDelayParamId || !value) return false;
    *value = clapPluginRecord(plugin)->shownValue.load(std::memory_order_relaxed);
    return true;
}

// The text is written whole or not at all: cut short it would show another
// number.
bool paramsValueToText(const clap_plugin*, clap_id id, double value, char* buffer, uint32_t capacity) {
    if (id != dataDelayParamId || !buffer) return false;
    return clapDelayTextFromValue(value, buffer, capacity);
}

// A text that is no number is refused, not read as 0; a number outside the
// range comes back clamped into it.
bool paramsTextToValue(const clap_plugin*, clap_id id, const char* text, double* value) {
    if (id != dataDelayParamId || !text || !value) return false;
    return clapDelayValueFromText(text, value);
}

// The value changes at once for the host; the effect takes it up before its
// next block, where a change would apply in any case.
void paramsFlush(const clap_plugin* plugin, const clap_input_events* in, const clap_output_events*) {
    clapFlushEvents(clapPluginRecord(plugin), in);
}

}  // namespace

const clap_plugin_params clapPluginParams = {paramsCount,       paramsGetInfo,     paramsGetValue,
                                             paramsValueToText, paramsTextToValue, paramsFlush};
