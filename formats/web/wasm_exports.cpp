// The WebAssembly module's exports: the plain-glue effect core behind a few
// C functions that JavaScript calls with numbers and addresses only.
//
// The module allocates nothing. The glue hands over one block of its linear
// memory per instance (vt_instance_bytes says how large for a sample rate);
// the instance, one render quantum of input and output, the state record
// and the delay memory all lie in it. Calling order: vt_create, vt_set_rate,
// vt_activate; then vt_set_parameter, vt_process and the state calls in any
// order; vt_destroy last. A new rate needs vt_set_rate and vt_activate again.
//
// The parameter table and the product's identity are exported too, so the
// JavaScript side describes the plug-in from the same definitions as every
// other format and never writes a name, an id or a range of its own.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "delay_effect.h"
#include "delay_parameter.h"
#include "delay_time.h"
#include "edition.h"
#include "product.h"
#include "state_record.h"

#define VT_WASM_EXPORT extern "C" __attribute__((visibility("default")))

// The identifier Web Audio Module hosts know the plug-in by.
#define VT_WAM_IDENTIFIER "com.quellmar.vt-example-delay"

namespace {

// Frames of one call of vt_process: Web Audio's render quantum.
const uint32_t quantumFrames = 128;

struct webInstance {
    delayEffect effect;
    float plain;       // the "Delay" value in milliseconds, as last set or loaded
    uint32_t bytes;    // size of the block the instance lies in
    float input[quantumFrames];
    float output[quantumFrames];
    unsigned char record[stateRecordSize];  // the state record, both ways
    bool rated;        // a rate whose delay memory fits the block is set
};

// The delay memory follows the instance, aligned for floats.
const uint32_t headerBytes = (sizeof(webInstance) + 15u) & ~15u;

webInstance* instanceAt(void* block) { return static_cast<webInstance*>(block); }

// The native formats run every process call with denormals flushed to zero
// (denormal_flush.h: denormal operands read as zero, denormal results
// written as zero, each keeping its sign). WebAssembly has no such mode, so
// the glue flushes what enters the line, what leaves it and the delay the
// line computes with. Together these give the native results for every
// input and delay whose own arithmetic in the line (a difference, product
// or sum of two samples) never falls below the smallest normal float, as it
// cannot for samples above about 2^-100 in magnitude and delays of a sample
// or more.
inline float flushDenormal(float v) {
    uint32_t bits;
    memcpy(&bits, &v, sizeof bits);
    if ((bits & 0x7f800000u) == 0) bits &= 0x80000000u;
    memcpy(&v, &bits, sizeof v);
    return v;
}

inline void flushDenormals(float* x, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) x[i] = flushDenormal(x[i]);
}

// The effect is given the plain value unless its delay in seconds would be a
// denormal, which a native process call computes as zero.
void applyDelay(webInstance* instance) {
    const bool flushed = flushDenormal(delayMillisecondsToSeconds(instance->plain)) == 0.0f;
    delayEffectSetParameter(&instance->effect, delayEffectParamDelay, flushed ? 0.0f : instance->plain);
}

// One row of the parameter table: what a host shows and the range it may set.
struct webParameter {
    uint32_t id;
    const char* name;
    const char* unit;
    double min;
    double max;
    double defaultValue;
};

const webParameter parameters[] = {
    {dataDelayParamId, VT_DELAY_PARAM_NAME, VT_DELAY_PARAM_UNITS, dataDelayMinMs, dataDelayMaxMs,
     dataDelayDefaultMs},
};
const uint32_t parameterCount = sizeof parameters / sizeof parameters[0];

const webParameter* row(uint32_t index) { return index < parameterCount ? &parameters[index] : nullptr; }

// Bytes of delay memory at a rate, found as the effect finds them.
uint64_t delayBytesAt(float rate) {
    delayEffect probe;
    delayEffectInit(&probe);
    delayEffectSetSampleRate(&probe, rate);
    return delayEffectMemReq(&probe);
}

}  // namespace

// --- What the plug-in is ---------------------------------------------------

VT_WASM_EXPORT const char* vt_product_name() { return VT_EDITION_PRODUCT_NAME; }
VT_WASM_EXPORT const char* vt_product_vendor() { return VT_PRODUCT_VENDOR; }
VT_WASM_EXPORT const char* vt_product_url() { return VT_PRODUCT_URL; }
VT_WASM_EXPORT const char* vt_product_description() { return VT_PRODUCT_DESCRIPTION; }
VT_WASM_EXPORT const char* vt_product_version() { return VT_PRODUCT_VERSION; }
VT_WASM_EXPORT const char* vt_wam_identifier() { return VT_WAM_IDENTIFIER; }

// --- The parameter table -----------------------------------------------------

VT_WASM_EXPORT uint32_t vt_parameter_count() { return parameterCount; }
// For an index past the table: id 0, empty texts, zero numbers.
VT_WASM_EXPORT uint32_t vt_parameter_id(uint32_t index) { return row(index) ? row(index)->id : 0; }
VT_WASM_EXPORT const char* vt_parameter_name(uint32_t index) { return row(index) ? row(index)->name : ""; }
VT_WASM_EXPORT const char* vt_parameter_unit(uint32_t index) { return row(index) ? row(index)->unit : ""; }
VT_WASM_EXPORT double vt_parameter_min(uint32_t index) { return row(index) ? row(index)->min : 0.0; }
VT_WASM_EXPORT double vt_parameter_max(uint32_t index) { return row(index) ? row(index)->max : 0.0; }
VT_WASM_EXPORT double vt_parameter_default(uint32_t index) {
    return row(index) ? row(index)->defaultValue : 0.0;
}

VT_WASM_EXPORT uint32_t vt_quantum_frames() { return quantumFrames; }
VT_WASM_EXPORT uint32_t vt_state_record_size() { return stateRecordSize; }

// --- One instance ------------------------------------------------------------

// Bytes of the block an instance needs at this rate; 0 for a rate whose
// delay memory would not fit the 32-bit address space.
VT_WASM_EXPORT uint32_t vt_instance_bytes(float rate) {
    const uint64_t delay = delayBytesAt(rate);
    if (!(rate > 0.0f) || delay > UINT32_MAX - headerBytes) return 0;
    return headerBytes + static_cast<uint32_t>(delay);
}

// Lays an instance out in the block: the delay at its default, no rate yet.
// Null for a block too small for the instance itself or not aligned for it.
VT_WASM_EXPORT webInstance* vt_create(void* block, uint32_t bytes) {
    if (!block || bytes < headerBytes || reinterpret_cast<uintptr_t>(block) % 16 != 0) return nullptr;
    webInstance* instance = instanceAt(block);
    delayEffectInit(&instance->effect);
    instance->bytes = bytes;
    instance->rated = false;
    instance->plain = static_cast<float>(dataDelayDefaultMs);
    applyDelay(instance);
    return instance;
}

// Sizes the delay for the rate; false, with the instance unable to process
// until a rate fits, when the block is too small for it.
VT_WASM_EXPORT bool vt_set_rate(webInstance* instance, float rate) {
    const uint32_t needed = vt_instance_bytes(rate);
    instance->rated = needed != 0 && needed <= instance->bytes;
    if (!instance->rated) return false;
    delayEffectSetSampleRate(&instance->effect, rate);
    delayEffectMemSet(&instance->effect, reinterpret_cast<unsigned char*>(instance) + headerBytes);
    return true;
}

// Clears the delay memory and takes up the current delay.
VT_WASM_EXPORT bool vt_activate(webInstance* instance) {
    if (!instance->rated) return false;
    delayEffectReset(&instance->effect);
    return true;
}

// A plain value for a parameter by its id, applied at the start of the next
// vt_process: clamped to the range, a NaN taken as 0, as from any host.
// False for an id the table does not hold.
VT_WASM_EXPORT bool vt_set_parameter(webInstance* instance, uint32_t id, double plain) {
    if (id != dataDelayParamId) return false;
    instance->plain = static_cast<float>(delayPlainFromHostValue(plain));
    applyDelay(instance);
    return true;
}

// The value a parameter holds, in its unit; NaN for an unknown id.
VT_WASM_EXPORT double vt_get_parameter(const webInstance* instance, uint32_t id) {
    return id == dataDelayParamId ? instance->plain : __builtin_nan("");
}

// Input samples of silence after which every stored sample is zero: the
// length of the line at the current rate (0 before a rate fits).
VT_WASM_EXPORT uint32_t vt_silent_after(const webInstance* instance) {
    return instance->rated ? static_cast<uint32_t>(delayEffectMemReq(&instance->effect) / sizeof(float)) : 0;
}

// Where the caller puts a quantum's input and finds its output.
VT_WASM_EXPORT float* vt_input(webInstance* instance) { return instance->input; }
VT_WASM_EXPORT float* vt_output(webInstance* instance) { return instance->output; }

// Runs `frames` (at most one quantum) from the input to the output buffer.
// Silence when no rate fits the block.
VT_WASM_EXPORT void vt_process(webInstance* instance, uint32_t frames) {
    if (frames > quantumFrames) frames = quantumFrames;
    if (!instance->rated) {
        for (uint32_t i = 0; i < frames; ++i) instance->output[i] = 0.0f;
        return;
    }
    flushDenormals(instance->input, frames);
    const float* in[1] = {instance->input};
    float* out[1] = {instance->output};
    delayEffectProcess(&instance->effect, in, out, frames);
    flushDenormals(instance->output, frames);
}

// Where the state record is written by vt_save_state and read by
// vt_load_state: vt_state_record_size bytes.
VT_WASM_EXPORT unsigned char* vt_state_record(webInstance* instance) { return instance->record; }

// Writes the current value's record into vt_state_record.
VT_WASM_EXPORT void vt_save_state(webInstance* instance) { stateRecordEncode(instance->plain, instance->record); }

// Takes the record in vt_state_record as the saved data of `length` bytes
// (the caller copies at most the record's size there). Refused, with the
// value unchanged, for any length but the record's or a NaN; any other value
// is clamped to the range, as every native format loads it.
VT_WASM_EXPORT bool vt_load_state(webInstance* instance, int32_t length) {
    float stored;
    if (!stateRecordDecode(instance->record, length, true, &stored)) return false;
    instance->plain = static_cast<float>(delayClampPlain(stored));
    applyDelay(instance);
    return true;
}

// Leaves the block to the caller, who may reuse or drop it.
VT_WASM_EXPORT void vt_destroy(webInstance* instance) {
    delayEffectFini(&instance->effect);
    instance->rated = false;
}
