// The WebAssembly module's exports: the shared effect host and the plain-glue
// core behind a few C functions that JavaScript calls with numbers and
// addresses only.
//
// The module has no heap. The glue hands over one block of its linear
// memory per instance (vt_instance_bytes says how large for a sample rate);
// the instance, one render quantum of input and output, the state record
// and the delay memory all lie in it: the effect host's one allocation, at
// activation, is served from the block (freestanding/lent_block.h). Calling
// order: vt_create, vt_set_rate, vt_activate; then vt_set_parameter,
// vt_process and the state calls in any order; vt_destroy last. A new rate
// needs vt_set_rate and vt_activate again.
//
// The parameter table and the product's identity are exported too, so the
// JavaScript side describes the plug-in from the same generated headers as
// every other format and never writes a name, an id or a range of its own.
#include <stddef.h>
#include <stdint.h>

#include <new>

#include "effect_host.h"
#include "edition.h"
#include "lent_block.h"
#include "parameter_table.h"
#include "plugin_channels.h"
#include "product.h"
#include "state_record.h"

#define VT_WASM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Frames of one call of vt_process: Web Audio's render quantum.
const uint32_t quantumFrames = 128;

struct webInstance {
    effectHost host;
    float values[dataParameterCount];  // plain values as last set or loaded
    float rate;                        // of the next activation; 0 before one fits the block
    uint32_t bytes;                    // size of the block the instance lies in
    float input[pluginChannels][quantumFrames];   // one quantum of each channel
    float output[pluginChannels][quantumFrames];
    unsigned char record[stateRecordMaxSize];  // the state record, both ways
};

// The delay memory follows the instance, aligned for floats.
const uint32_t headerBytes = (sizeof(webInstance) + 15u) & ~15u;

unsigned char* delayMemory(webInstance* instance) {
    return reinterpret_cast<unsigned char*>(instance) + headerBytes;
}

// The native formats run every process call with denormals flushed to zero
// (denormal_flush.h: denormal operands read as zero, denormal results
// written as zero, each keeping its sign). WebAssembly has no such mode, so
// the glue flushes what enters the line and the delay the line computes
// with (the delay core zeroes a delay whose seconds would be a denormal:
// delay_time.h). That gives the native results wherever the line's own arithmetic
// forms no denormal: with nonzero samples of at least 2^-80 in magnitude
// and a delay of a sample or more, every difference of two samples is a
// multiple of 2^-103 and the fraction one of 2^-23, so every product is zero
// or at least 2^-126; a sum can only come near zero from two terms of at
// least 2^-80, multiples of 2^-103 both. The output needs no flush then.
const float smallestNormal = 1.17549435e-38f;

// v * 0 is the zero of v's sign; the loop over a quantum vectorises.
inline float flushDenormal(float v) { return __builtin_fabsf(v) < smallestNormal ? v * 0.0f : v; }

inline void flushDenormals(float* x, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) x[i] = flushDenormal(x[i]);
}

void applyValue(webInstance* instance, int index) {
    effectHostSetParameter(&instance->host, index, instance->values[index]);
}

const parameterDef* row(uint32_t index) {
    return index < static_cast<uint32_t>(dataParameterCount) ? &dataParameters[index] : nullptr;
}

}  // namespace

// --- What the plug-in is ---------------------------------------------------

VT_WASM_EXPORT const char* vt_product_name() { return VT_EDITION_PRODUCT_NAME; }
VT_WASM_EXPORT const char* vt_product_vendor() { return VT_PRODUCT_VENDOR; }
VT_WASM_EXPORT const char* vt_product_url() { return VT_PRODUCT_URL; }
VT_WASM_EXPORT const char* vt_product_description() { return VT_PRODUCT_DESCRIPTION; }
VT_WASM_EXPORT const char* vt_product_version() { return VT_PRODUCT_VERSION; }
// Web Audio Module hosts know the plug-in by the same reverse-domain id as
// CLAP hosts do.
VT_WASM_EXPORT const char* vt_wam_identifier() { return VT_CLAP_PLUGIN_ID; }

// --- The parameter table -----------------------------------------------------

VT_WASM_EXPORT uint32_t vt_parameter_count() { return dataParameterCount; }
// For an index past the table: id 0, empty texts, zero numbers.
VT_WASM_EXPORT uint32_t vt_parameter_id(uint32_t index) { return row(index) ? row(index)->id : 0; }
VT_WASM_EXPORT const char* vt_parameter_symbol(uint32_t index) {
    return row(index) ? row(index)->symbol : "";
}
VT_WASM_EXPORT const char* vt_parameter_name(uint32_t index) { return row(index) ? row(index)->name : ""; }
VT_WASM_EXPORT const char* vt_parameter_unit(uint32_t index) { return row(index) ? row(index)->unit : ""; }
VT_WASM_EXPORT const char* vt_parameter_comment(uint32_t index) {
    return row(index) ? row(index)->comment : "";
}
VT_WASM_EXPORT double vt_parameter_min(uint32_t index) { return row(index) ? row(index)->minimum : 0.0; }
VT_WASM_EXPORT double vt_parameter_max(uint32_t index) { return row(index) ? row(index)->maximum : 0.0; }
VT_WASM_EXPORT double vt_parameter_default(uint32_t index) {
    return row(index) ? row(index)->defaultValue : 0.0;
}
// A row's kind, as parameter_table.h has it, so that JavaScript draws and
// describes it without a table of its own: the parameterType, the
// parameterMapping, a float's step (0: continuous), the steps of a discrete
// row (0: continuous), the parameterFlag bits, the labels of a switch or a
// list, and the text rule (parameterText, then the decimals rule's places,
// sign and unit).
VT_WASM_EXPORT uint32_t vt_parameter_type(uint32_t index) {
    return row(index) ? static_cast<uint32_t>(row(index)->type) : 0;
}
VT_WASM_EXPORT uint32_t vt_parameter_mapping(uint32_t index) {
    return row(index) ? static_cast<uint32_t>(row(index)->mapping) : 0;
}
VT_WASM_EXPORT double vt_parameter_step(uint32_t index) { return row(index) ? row(index)->step : 0.0; }
VT_WASM_EXPORT uint32_t vt_parameter_step_count(uint32_t index) {
    return row(index) ? static_cast<uint32_t>(parameterStepCount(*row(index))) : 0;
}
VT_WASM_EXPORT uint32_t vt_parameter_flags(uint32_t index) { return row(index) ? row(index)->flags : 0; }
VT_WASM_EXPORT uint32_t vt_parameter_label_count(uint32_t index) {
    return row(index) ? static_cast<uint32_t>(row(index)->labelCount) : 0;
}
// Label `label` of the row, "" past its labels.
VT_WASM_EXPORT const char* vt_parameter_label(uint32_t index, uint32_t label) {
    const parameterDef* p = row(index);
    return p && label < static_cast<uint32_t>(p->labelCount) ? parameterLabel(*p, static_cast<int>(label)) : "";
}
VT_WASM_EXPORT uint32_t vt_parameter_text(uint32_t index) {
    return row(index) ? static_cast<uint32_t>(row(index)->text) : 0;
}
VT_WASM_EXPORT uint32_t vt_parameter_decimals(uint32_t index) {
    return row(index) ? static_cast<uint32_t>(row(index)->decimals) : 0;
}
VT_WASM_EXPORT bool vt_parameter_text_sign(uint32_t index) { return row(index) && row(index)->textSign; }
VT_WASM_EXPORT bool vt_parameter_text_unit(uint32_t index) { return row(index) && row(index)->textUnit; }

// The audio channels each way (plugin.json's "channels").
VT_WASM_EXPORT uint32_t vt_channels() { return pluginChannels; }
VT_WASM_EXPORT uint32_t vt_quantum_frames() { return quantumFrames; }
// The size of the record vt_save_state writes, and the most vt_load_state reads.
VT_WASM_EXPORT uint32_t vt_state_record_size() {
    return static_cast<uint32_t>(stateRecordSize(stateTableOfPlugin()));
}
VT_WASM_EXPORT uint32_t vt_state_record_capacity() { return static_cast<uint32_t>(stateRecordMaxSize); }

// --- One instance ------------------------------------------------------------

// Bytes of the block an instance needs at this rate; 0 for a rate that is
// not positive or whose delay memory would not fit the 32-bit address space.
VT_WASM_EXPORT uint32_t vt_instance_bytes(float rate) {
    if (!(rate > 0.0f)) return 0;
    const uint64_t delay = effectHostMemReqAt(rate);
    if (delay > UINT32_MAX - headerBytes) return 0;
    return headerBytes + static_cast<uint32_t>(delay);
}

// Lays an instance out in the block: every row at its default, no rate yet.
// Null for a block too small for the instance itself or not aligned for it.
VT_WASM_EXPORT webInstance* vt_create(void* block, uint32_t bytes) {
    if (!block || bytes < headerBytes || reinterpret_cast<uintptr_t>(block) % 16 != 0) return nullptr;
    webInstance* instance = new (block) webInstance;
    instance->bytes = bytes;
    instance->rate = 0.0f;
    effectHostInit(&instance->host);
    parameterDefaults(instance->values);
    for (int i = 0; i < dataParameterCount; ++i) applyValue(instance, i);
    return instance;
}

// The rate of the next activation; false, with no rate kept, when the
// block is too small for the delay memory at that rate.
VT_WASM_EXPORT bool vt_set_rate(webInstance* instance, float rate) {
    const uint32_t needed = vt_instance_bytes(rate);
    instance->rate = needed != 0 && needed <= instance->bytes ? rate : 0.0f;
    return instance->rate != 0.0f;
}

// The effect host's activation at the rate set, its memory the block's:
// the history cleared, the current values taken up. False without a rate.
VT_WASM_EXPORT bool vt_activate(webInstance* instance) {
    if (instance->rate == 0.0f) return false;
    lendBlock(delayMemory(instance), instance->bytes - headerBytes);
    const bool active = effectHostActivate(&instance->host, instance->rate);
    lendBlock(nullptr, 0);
    return active;
}

// Clears the history, keeping the values: a host's reset.
VT_WASM_EXPORT void vt_reset(webInstance* instance) { effectHostReset(&instance->host); }

// A plain value for a parameter by its id, applied at the start of the next
// vt_process: clamped to the range, a NaN taken as the minimum, a discrete
// row's value snapped to its step, as from any host. False for an id the
// table does not hold, or a read-only row's (the core writes those).
VT_WASM_EXPORT bool vt_set_parameter(webInstance* instance, uint32_t id, double plain) {
    const int index = parameterIndexFromId(id);
    if (index < 0 || !parameterIsWritable(dataParameters[index])) return false;
    instance->values[index] = static_cast<float>(parameterPlainFromHostValue(dataParameters[index], plain));
    applyValue(instance, index);
    return true;
}

// The value a parameter holds, in its unit: for a read-only row the value
// the core gave it after the last vt_process (its default before one). NaN
// for an unknown id.
VT_WASM_EXPORT double vt_get_parameter(webInstance* instance, uint32_t id) {
    const int index = parameterIndexFromId(id);
    if (index < 0) return __builtin_nan("");
    if (!parameterIsWritable(dataParameters[index])) return effectHostOutputParameter(&instance->host, index);
    return instance->values[index];
}

// Input samples of silence after which every stored sample is zero: the
// effect's tail at the rate of the activation (0 before one).
VT_WASM_EXPORT uint32_t vt_silent_after(const webInstance* instance) {
    return instance->host.mem ? instance->host.tailSamples : 0;
}

// Where the caller puts a quantum's input of a channel (0..vt_channels-1)
// and finds its output; null past the channels.
VT_WASM_EXPORT float* vt_input(webInstance* instance, uint32_t channel) {
    return channel < static_cast<uint32_t>(pluginChannels) ? instance->input[channel] : nullptr;
}
VT_WASM_EXPORT float* vt_output(webInstance* instance, uint32_t channel) {
    return channel < static_cast<uint32_t>(pluginChannels) ? instance->output[channel] : nullptr;
}

// Runs `frames` (at most one quantum) of every channel from the input to the
// output buffers. Silence while not active.
VT_WASM_EXPORT void vt_process(webInstance* instance, uint32_t frames) {
    if (frames > quantumFrames) frames = quantumFrames;
    if (!instance->host.mem) {
        for (int c = 0; c < pluginChannels; ++c)
            for (uint32_t i = 0; i < frames; ++i) instance->output[c][i] = 0.0f;
        return;
    }
    const float* x[pluginChannels];
    float* y[pluginChannels];
    for (int c = 0; c < pluginChannels; ++c) {
        flushDenormals(instance->input[c], frames);
        x[c] = instance->input[c];
        y[c] = instance->output[c];
    }
    effectHostRun(&instance->host, x, y, pluginChannels, frames);
}

// Where the state record is written by vt_save_state and read by
// vt_load_state: vt_state_record_capacity bytes.
VT_WASM_EXPORT unsigned char* vt_state_record(webInstance* instance) { return instance->record; }

// Writes the current values' record (vt_state_record_size bytes) into vt_state_record.
VT_WASM_EXPORT void vt_save_state(webInstance* instance) {
    stateRecordEncode(stateTableOfPlugin(), instance->values, instance->record);
}

// Takes the record in vt_state_record as saved data of `length` bytes (the
// caller copies at most the capacity there; longer data is no record).
// Refused, with every value unchanged, where every native format refuses:
// a length no record has, a malformed record, a NaN. Other values come
// back clamped to their rows' ranges, as the native formats load them.
VT_WASM_EXPORT bool vt_load_state(webInstance* instance, int32_t length) {
    float stored[dataParameterCount];
    if (length < 0 || length > stateRecordMaxSize ||
        !stateRecordDecode(stateTableOfPlugin(), instance->record, length, true, stored))
        return false;
    for (int i = 0; i < dataParameterCount; ++i) {
        instance->values[i] = stored[i];
        applyValue(instance, i);
    }
    return true;
}

// Leaves the block to the caller, who may reuse or drop it.
VT_WASM_EXPORT void vt_destroy(webInstance* instance) {
    effectHostFini(&instance->host);
    instance->~webInstance();
}
