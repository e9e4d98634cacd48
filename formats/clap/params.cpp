// The parameter table's rows as the host's generic editor and automation
// see them: their records, their current values, their text both ways, and
// flush.
#include <string.h>

#include "parameter_table.h"
#include "parameter_text.h"
#include "plugin.h"
#include "utf8_text.h"
#include "value_text.h"

namespace {

// What the host may do with a row: automate it unless it is read-only;
// step through a whole number, a switch or a list (CLAP's stepped values are
// whole numbers, so a float with a step stays continuous for the host and is
// snapped as it arrives); pick a list's label; and the row's own flags.
uint32_t clapFlagsOf(const parameterDef& p) {
    uint32_t flags = parameterIsWritable(p) ? CLAP_PARAM_IS_AUTOMATABLE : CLAP_PARAM_IS_READONLY;
    if (p.type != parameterType::floating) flags |= CLAP_PARAM_IS_STEPPED;
    if (p.type == parameterType::enumeration) flags |= CLAP_PARAM_IS_ENUM;
    if (p.flags & parameterIsBypass) flags |= CLAP_PARAM_IS_BYPASS;
    if (p.flags & parameterIsHidden) flags |= CLAP_PARAM_IS_HIDDEN;
    return flags;
}

uint32_t paramsCount(const clap_plugin*) { return static_cast<uint32_t>(dataParameterCount); }

// The record's name field holds 256 bytes, the zero included: a longer name
// is cut after its last whole character that fits.
bool paramsGetInfo(const clap_plugin*, uint32_t index, clap_param_info* info) {
    if (index >= static_cast<uint32_t>(dataParameterCount) || !info) return false;
    const parameterDef& p = dataParameters[index];
    memset(info, 0, sizeof *info);
    info->id = p.id;
    info->flags = clapFlagsOf(p);
    memcpy(info->name, p.name, utf8text::fittingBytes(p.name, sizeof info->name));
    info->min_value = p.minimum;
    info->max_value = p.maximum;
    info->default_value = p.defaultValue;
    return true;
}

// A read-only row's value is the core's after the last block, as the audio
// thread left it.
bool paramsGetValue(const clap_plugin* plugin, clap_id id, double* value) {
    const int row = parameterIndexFromId(id);
    if (row < 0 || !value) return false;
    *value = clapPluginRecord(plugin)->shownValues[row].load(std::memory_order_relaxed);
    return true;
}

// The text is written whole or not at all: cut short it would show another
// number. Hundredths rows keep CLAP's own text; every other row has the
// rule all formats share.
bool paramsValueToText(const clap_plugin*, clap_id id, double value, char* buffer, uint32_t capacity) {
    const int row = parameterIndexFromId(id);
    if (row < 0 || !buffer) return false;
    const parameterDef& p = dataParameters[row];
    if (p.text == parameterText::hundredths) return clapValueText(p, value, buffer, capacity);
    return parameterTextFromPlain(p, value, buffer, capacity);
}

// A text that is no number (nor a label) is refused, not read as 0; a
// number outside the range comes back clamped into it, a discrete row's on
// its grid.
bool paramsTextToValue(const clap_plugin*, clap_id id, const char* text, double* value) {
    const int row = parameterIndexFromId(id);
    if (row < 0 || !text || !value) return false;
    const parameterDef& p = dataParameters[row];
    if (p.text == parameterText::hundredths) return clapValueFromText(p, text, value);
    return parameterPlainFromText(p, text, value);
}

// The values change at once for the host; the effect takes them up before
// its next block, where a change would apply in any case.
void paramsFlush(const clap_plugin* plugin, const clap_input_events* in, const clap_output_events*) {
    clapFlushEvents(clapPluginRecord(plugin), in);
}

}  // namespace

const clap_plugin_params clapPluginParams = {paramsCount,       paramsGetInfo,     paramsGetValue,
                                             paramsValueToText, paramsTextToValue, paramsFlush};
