// The parameter's value text from any bytes: getParamValueByString with any
// UTF-16 text, getParamStringByValue with any double, and the exported
// TCharToD of the object-wrapper edition, checked against what they promise.
//
// Input: [mode] [end unit] [id: 4] [value: 8] [text: UTF-16LE units...]
//   mode  bit 0 edition, bit 1 text without a zero unit (it then ends in the
//         unpaired surrogate 0xD800 + [end unit], which is no part of a
//         number), bit 2 [id] as the parameter id (else the "Delay" id):
//         a row of the table is read by its own range, another id refused
//
// Properties: the text is read up to the unit that ends the number and no
// further (the buffer is exactly as long as the text); the value equals the
// documented parse mapped onto the row's range, bit for bit, and a text in
// which that parse reads no digit is refused with the value untouched; an id
// the table does not have writes nothing and answers kResultFalse; stored through
// setParamNormalized, any value reads back within 0..1. The value's text stays within the host's 128
// units, has the documented shape, and parses back to the plain value within
// the two cut decimals. Rows of another text rule than hundredths are held
// only to the scale and to the 128 units.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_host.h"
#include "value_text_model.h"

namespace {

using vtfuzz::bitsOf;
using vtfuzz::kDelayId;

constexpr size_t kString128 = vtfuzz::kValueTextUnits;
constexpr char16_t kUntouched = 0xA5A5;
constexpr const char* kTCharToDName = "_Z8TCharToDPKDsPd";  // TCharToD(char16_t const*, double*)
using TCharToDFunction = void (*)(const char16_t*, double*);

void fuzzParse(const vtfuzz::Controller& controller, TCharToDFunction exported,
               const std::vector<char16_t>& units, Steinberg_Vst_ParamID id) {
    // Exactly as long as the text, so any read past its end is seen.
    std::unique_ptr<char16_t[]> text(new char16_t[units.size()]);
    std::copy(units.begin(), units.end(), text.get());
    const int row = parameterIndexFromId(id);

    double value = -7.0;
    const Steinberg_tresult r =
        controller.ec().getParamValueByString(controller.controller, id, text.get(), &value);
    if (row < 0) {
        VT_FUZZ_CHECK(r == Steinberg_kResultFalse && value == -7.0, "another id answered %d, wrote %a", r,
                      value);
        return;
    }
    const parameterDef& p = dataParameters[row];
    VT_FUZZ_CHECK(std::equal(units.begin(), units.end(), text.get()), "the text was written to");
    const bool modelled = p.text == parameterText::hundredths;
    const double want = parameterNormalizedFromPlain(p, vtfuzz::documentedParse(text.get()));
    if (!modelled) {
        // Another text rule, the table's generic one: a value it gives is on the scale.
        VT_FUZZ_CHECK(r == Steinberg_kResultFalse ? value == -7.0 : r == Steinberg_kResultOk && value >= 0 && value <= 1,
                      "%s answered %d, wrote %a", p.symbol, r, value);
    } else if (!vtfuzz::documentedParseReadsADigit(text.get())) {
        VT_FUZZ_CHECK(r == Steinberg_kResultFalse && value == -7.0,
                      "a text without a digit answered %d, wrote %a", r, value);
    } else {
        VT_FUZZ_CHECK(r == Steinberg_kResultOk, "getParamValueByString answered %d", r);
        VT_FUZZ_CHECK(bitsOf(value) == bitsOf(want), "parsed %a, documented parse gives %a", value, want);
    }

    if (exported && modelled) {
        double plain = -7.0;
        exported(text.get(), &plain);
        VT_FUZZ_CHECK(bitsOf(parameterNormalizedFromPlain(p, plain)) == bitsOf(want), "TCharToD gives %a",
                      plain);
    }

    // Whatever the text, the stored value is within the range.
    VT_FUZZ_CHECK(controller.ec().setParamNormalized(controller.controller, id, value) == Steinberg_kResultOk,
                  "setParamNormalized refused %a", value);
    const double held = controller.ec().getParamNormalized(controller.controller, id);
    VT_FUZZ_CHECK(held >= 0.0 && held <= 1.0, "holds %a after storing %a", held, value);
}

void fuzzFormat(const vtfuzz::Controller& controller, double normalized, Steinberg_Vst_ParamID id) {
    // The host's String128, and not a unit more.
    std::unique_ptr<char16_t[]> text(new char16_t[kString128]);
    std::fill(text.get(), text.get() + kString128, kUntouched);
    const int row = parameterIndexFromId(id);
    const Steinberg_tresult r =
        controller.ec().getParamStringByValue(controller.controller, id, normalized, text.get());
    if (row < 0) {
        VT_FUZZ_CHECK(r == Steinberg_kResultFalse, "another id answered %d", r);
        for (size_t i = 0; i < kString128; ++i) VT_FUZZ_CHECK(text[i] == kUntouched, "another id wrote");
        return;
    }
    VT_FUZZ_CHECK(r == Steinberg_kResultOk, "getParamStringByValue answered %d", r);
    if (dataParameters[row].text == parameterText::hundredths) {
        vtfuzz::checkValueText(text.get(), kString128, parameterPlainFromNormalized(dataParameters[row], normalized));
    } else {
        // Another text rule: a text that ends within the host's 128 units.
        VT_FUZZ_CHECK(std::find(text.get(), text.get() + kString128, u'\0') != text.get() + kString128,
                      "%s's text has no end within 128 units", dataParameters[row].symbol);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vtfuzz::ByteReader in(data, size);
    const uint8_t mode = in.byte();
    const uint8_t endUnit = in.byte();
    const Steinberg_Vst_ParamID id = in.raw<uint32_t>();
    const double normalized = in.raw<double>();
    std::vector<char16_t> units;
    while (in.left() >= 2) units.push_back(in.raw<char16_t>());
    in.skipAll();
    const bool terminated = (mode & 2) == 0;
    if (terminated) {
        // The text up to its first zero unit, then the zero.
        units.erase(std::find(units.begin(), units.end(), u'\0'), units.end());
        units.push_back(0);
    } else {
        units.push_back(static_cast<char16_t>(0xD800 + endUnit));
    }

    const vtfuzz::Edition& edition = vtfuzz::edition(mode & 1);
    static const TCharToDFunction exported[vtfuzz::kEditionCount] = {
        reinterpret_cast<TCharToDFunction>(vtfuzz::edition(0).module().symbol(kTCharToDName)),
        reinterpret_cast<TCharToDFunction>(vtfuzz::edition(1).module().symbol(kTCharToDName)),
    };
    vtfuzz::Controller controller(edition);
    const Steinberg_Vst_ParamID asked = (mode & 4) ? id : kDelayId;
    fuzzParse(controller, exported[mode & 1], units, asked);
    fuzzFormat(controller, normalized, asked);
    return 0;
}
