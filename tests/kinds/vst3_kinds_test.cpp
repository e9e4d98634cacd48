// The kinds test build through its VST3 entry, as a host and the format's
// validator meet it: each row's record and flags against the table, the
// validator's public parameter rules, the texts of each kind both ways,
// automation of each row heard in the stereo output, the meter reported
// through the output parameter changes, the state of each kind, and the
// stereo buses.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "component_fixture.h"
#include "host_context.h"
#include "kinds_modules.h"
#include "kinds_reference.h"
#include "table_record.h"
#include "test_signal.h"

namespace vtkinds {
namespace {

// The component of the kinds bundle and the controller it names, made
// through the bundle's factory, with blocks of every channel run through the
// process call with the host's changes in and out.
class KindsVst3 {
  public:
    KindsVst3() : component_(kVst3Bundle), module_(vthost::bundlePath(kVst3Bundle), true) {
        Steinberg_TUID cid;
        Steinberg_IPluginFactory3* factory = module_.ok() ? module_.factory() : nullptr;
        void* obj = nullptr;
        if (!component_.ok() || !factory ||
            component_.c().getControllerClassId(component_.component, cid) != Steinberg_kResultOk ||
            factory->lpVtbl->createInstance(factory, cid, Steinberg_Vst_IEditController_iid, &obj) !=
                Steinberg_kResultOk)
            return;
        controller = static_cast<Steinberg_Vst_IEditController*>(obj);
        controller->lpVtbl->initialize(controller, context_.asInterface());
    }
    ~KindsVst3() {
        if (!controller) return;
        controller->lpVtbl->terminate(controller);
        controller->lpVtbl->release(controller);
    }
    KindsVst3(const KindsVst3&) = delete;
    KindsVst3& operator=(const KindsVst3&) = delete;

    bool ok() const { return component_.ok() && controller; }
    std::string error() const { return component_.ok() ? "no controller" : component_.error(); }
    bool start(double rate) { return component_.start(rate); }

    const Steinberg_Vst_IComponentVtbl& c() const { return component_.c(); }
    const Steinberg_Vst_IAudioProcessorVtbl& p() const { return component_.p(); }
    const Steinberg_Vst_IEditControllerVtbl& ec() const { return *controller->lpVtbl; }
    Steinberg_Vst_IComponent* component() const { return component_.component; }
    Steinberg_Vst_IAudioProcessor* processor() const { return component_.processor; }

    // One block of x (one bus each way, x.size() channels) with the host's
    // changes in and the list for the plug-in's changes out, either may be null.
    Channels run(const Channels& x, vthost::ParameterChanges* in = nullptr,
                 vthost::ParameterChanges* out = nullptr) {
        const int32_t n = static_cast<int32_t>(x[0].size());
        vthost::ProcessBlock block(n, static_cast<int32_t>(x.size()));
        for (size_t c = 0; c < x.size(); ++c) std::copy(x[c].begin(), x[c].end(), block.input(int32_t(c)));
        block.setParameterChanges(in);
        block.data.outputParameterChanges = out ? out->asInterface() : nullptr;
        component_.process(block);
        Channels y(x.size());
        for (size_t c = 0; c < x.size(); ++c)
            y[c].assign(block.output(int32_t(c)), block.output(int32_t(c)) + n);
        return y;
    }

    // A row's plain value and its normalized one, as the controller maps them.
    double normalized(int row, double plain) const {
        return ec().plainParamToNormalized(controller, kRows[row].id, plain);
    }
    double plain(int row, double normalized) const {
        return ec().normalizedParamToPlain(controller, kRows[row].id, normalized);
    }
    // The controller's current plain value of a row.
    double shown(int row) const { return plain(row, ec().getParamNormalized(controller, kRows[row].id)); }

    std::vector<uint8_t> savedState() { return component_.savedState(); }
    Steinberg_tresult setState(const std::vector<uint8_t>& bytes) { return component_.restoreRecord(bytes); }
    Steinberg_tresult setComponentState(const std::vector<uint8_t>& bytes) {
        vthost::MemoryStream stream(bytes);
        return ec().setComponentState(controller, stream.ibstream());
    }

    Steinberg_Vst_IEditController* controller = nullptr;

  private:
    vtcomponent::Component component_;
    vthost::LoadedModule module_;  // the controller's, released before it closes
    vthost::DummyContext context_;
};

constexpr double kRate = 48000.0;
constexpr size_t kFrames = 256;

constexpr Steinberg_int32 kAutomate = Steinberg_Vst_ParameterInfo_ParameterFlags_kCanAutomate;
constexpr Steinberg_int32 kReadOnly = Steinberg_Vst_ParameterInfo_ParameterFlags_kIsReadOnly;
constexpr Steinberg_int32 kList = Steinberg_Vst_ParameterInfo_ParameterFlags_kIsList;
constexpr Steinberg_int32 kHidden = Steinberg_Vst_ParameterInfo_ParameterFlags_kIsHidden;
constexpr Steinberg_int32 kBypassFlag = Steinberg_Vst_ParameterInfo_ParameterFlags_kIsBypass;

std::u16string utf16(const std::string& text) {
    std::u16string out;
    for (unsigned char ch : text) out.push_back(char16_t(ch));  // the tests' texts are ASCII
    return out;
}

std::string ascii(const char16_t* text) {
    std::string out;
    for (; *text; ++text) out.push_back(*text < 0x80 ? char(*text) : '?');
    return out;
}

// Two channels of noise, apart in seed and level.
Channels testSignals(size_t n = kFrames) {
    Channels x{vthost::testSignal(n, 1), vthost::testSignal(n, 2)};
    for (float& v : x[1]) v *= 0.5f;
    return x;
}

// How near a row's value comes back through the normalized scale: a
// discrete row's exactly, a continuous row's within a rounding (the log
// mapping's powers are not exact in binary64).
double tolerance(int row) {
    return parameterIsDiscrete(kRows[row]) ? 0.0 : 1e-12 * (kRows[row].maximum - kRows[row].minimum);
}

Channels silence(size_t n = kFrames) { return Channels(size_t(kChannels), std::vector<float>(n, 0.0f)); }

class KindsVst3Test : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(kChannels, 2) << "the kinds build is stereo";
        ASSERT_TRUE(plugin.ok()) << plugin.error();
        ASSERT_TRUE(plugin.start(kRate));
    }
    Steinberg_Vst_ParameterInfo info(int index) {
        Steinberg_Vst_ParameterInfo record;
        memset(&record, 0xCC, sizeof record);
        EXPECT_EQ(plugin.ec().getParameterInfo(plugin.controller, index, &record), Steinberg_kResultOk);
        return record;
    }
    std::string text(int row, double normalized) {
        Steinberg_Vst_String128 shown;
        memset(shown, 0xCC, sizeof shown);
        if (plugin.ec().getParamStringByValue(plugin.controller, kRows[row].id, normalized, shown) !=
            Steinberg_kResultOk)
            return "<refused>";
        return ascii(shown);
    }
    // The normalized value of a typed text, or NaN where it is refused.
    double typed(int row, const std::string& typedText) {
        std::u16string wide = utf16(typedText);
        double value = -1;
        if (plugin.ec().getParamValueByString(plugin.controller, kRows[row].id, &wide[0], &value) !=
            Steinberg_kResultOk)
            return NAN;
        return value;
    }

    KindsVst3 plugin;
};

// The flags and the steps each kind asks of its record, written out per row.
struct RecordCase {
    int row;
    Steinberg_int32 flags;
    Steinberg_int32 steps;
};
const RecordCase kRecordCases[] = {
    {kCutoff, kAutomate, 0},
    {kGain, kAutomate, 0},
    {kOffset, kAutomate, 48},
    {kRouting, kAutomate | kList, 2},
    {kBypass, kAutomate | kBypassFlag, 1},
    {kPeak, kReadOnly, 0},
    {kTrim, kAutomate | kHidden, 48},
};

TEST_F(KindsVst3Test, EachRecordCarriesItsKindsStepsAndFlags) {
    ASSERT_EQ(plugin.ec().getParameterCount(plugin.controller), kRowCount);
    for (const RecordCase& c : kRecordCases) {
        const parameterDef& row = kRows[c.row];
        SCOPED_TRACE(row.symbol);
        const Steinberg_Vst_ParameterInfo record = info(c.row);
        EXPECT_EQ(record.id, row.id);
        EXPECT_EQ(std::u16string(record.title), utf16(row.name));
        EXPECT_EQ(std::u16string(record.shortTitle), utf16(row.name));
        EXPECT_EQ(std::u16string(record.units), utf16(row.unit));
        EXPECT_EQ(record.flags, c.flags);
        EXPECT_EQ(record.stepCount, c.steps);
        EXPECT_EQ(record.stepCount, parameterStepCount(row));
        EXPECT_EQ(record.defaultNormalizedValue, parameterNormalizedFromPlain(row, row.defaultValue));
        EXPECT_EQ(record.unitId, 0);
        EXPECT_NEAR(plugin.shown(c.row), row.defaultValue, tolerance(c.row)) << "the controller starts at the default";
    }
}

// The format validator's public parameter checks, on every row.
TEST_F(KindsVst3Test, EveryRowPassesTheValidatorsParameterRules) {
    std::set<Steinberg_Vst_ParamID> ids;
    int bypassRows = 0;
    for (int i = 0; i < kRowCount; ++i) {
        const parameterDef& row = kRows[i];
        SCOPED_TRACE(row.symbol);
        const Steinberg_Vst_ParameterInfo record = info(i);
        EXPECT_TRUE(ids.insert(record.id).second) << "ids are unique";
        EXPECT_FALSE(std::u16string(record.title).empty());
        EXPECT_GE(record.stepCount, 0);
        EXPECT_GE(record.defaultNormalizedValue, 0.0);
        EXPECT_LE(record.defaultNormalizedValue, 1.0);
        EXPECT_NEAR(plugin.plain(i, record.defaultNormalizedValue), row.defaultValue, tolerance(i))
            << "the default maps back to itself";
        EXPECT_EQ(plugin.plain(i, 0.0), row.minimum);
        EXPECT_EQ(plugin.plain(i, 1.0), row.maximum);
        if (record.flags & kReadOnly) {
            EXPECT_FALSE(record.flags & kAutomate) << "a read-only row is no automation target";
        }
        if (record.flags & kBypassFlag) {
            ++bypassRows;
            EXPECT_EQ(record.stepCount, 1) << "the bypass is a switch";
            EXPECT_FALSE(record.flags & kReadOnly);
        }
        if (record.flags & kList) {
            EXPECT_GT(record.stepCount, 0) << "a list has steps";
        }
        // Each step of a discrete row maps to its plain value and back.
        for (Steinberg_int32 k = 0; k <= record.stepCount && record.stepCount > 0; ++k) {
            const double n = double(k) / record.stepCount;
            const double value = plugin.plain(i, n);
            EXPECT_EQ(value, parameterPlainOfStep(row, k)) << "step " << k;
            EXPECT_EQ(plugin.normalized(i, value), n) << "step " << k;
        }
        // The default's text, read back, is the default.
        const std::string shown = text(i, record.defaultNormalizedValue);
        EXPECT_NE(shown, "<refused>");
        EXPECT_NEAR(plugin.plain(i, typed(i, shown)), row.defaultValue, tolerance(i))
            << shown;
    }
    EXPECT_EQ(bypassRows, 1);
}

// Each kind's text of a plain value, and what the text reads back as.
TEST_F(KindsVst3Test, TextsOfEachKindBothWays) {
    struct Shown {
        int row;
        double plain;
        const char* text;
    };
    const Shown shownCases[] = {
        {kCutoff, 1000, "1000 Hz"}, {kCutoff, 440, "440 Hz"}, {kGain, 0, "0.0 dB"},
        {kGain, 3, "+3.0 dB"},      {kGain, -12.5, "-12.5 dB"}, {kOffset, 8, "8"},
        {kOffset, 48, "48"},        {kRouting, 0, "Normal"},   {kRouting, 1, "Swap"},
        {kRouting, 2, "Mono"},      {kBypass, 0, "Off"},       {kBypass, 1, "On"},
        {kPeak, 0.5, "0.500"},      {kTrim, -3.5, "-3.5 dB"},  {kTrim, 12, "+12.0 dB"},
    };
    for (const Shown& c : shownCases) {
        SCOPED_TRACE(std::string(kRows[c.row].symbol) + " " + c.text);
        const double n = plugin.normalized(c.row, c.plain);
        EXPECT_EQ(text(c.row, n), c.text);
        EXPECT_NEAR(plugin.plain(c.row, typed(c.row, c.text)), c.plain, tolerance(c.row));
    }

    struct Typed {
        int row;
        const char* text;
        double plain;  // NaN: refused
    };
    const Typed typedCases[] = {
        {kCutoff, "440", 440},     {kCutoff, " 250 hz ", 250}, {kCutoff, "5 Hz", 20},
        {kGain, "-6", -6},         {kGain, "+2.5 dB", 2.5},   {kGain, "99", 6},
        {kOffset, "7.6", 8},       {kOffset, "100", 48},      {kRouting, "mono", 2},
        {kRouting, "SWAP", 1},     {kRouting, "1", 1},        {kBypass, "on", 1},
        {kBypass, "Off", 0},       {kBypass, "yes", 1},       {kTrim, "1.3", 1.5},
        {kCutoff, "abc", NAN},     {kGain, "", NAN},          {kRouting, "Wide", NAN},
        {kBypass, "maybe", NAN},   {kOffset, "dB", NAN},
    };
    for (const Typed& c : typedCases) {
        SCOPED_TRACE(std::string(kRows[c.row].symbol) + " \"" + c.text + "\"");
        const double n = typed(c.row, c.text);
        if (std::isnan(c.plain)) {
            EXPECT_TRUE(std::isnan(n)) << "refused";
        } else {
            EXPECT_NEAR(plugin.plain(c.row, n), c.plain, tolerance(c.row));
        }
    }
}

// A point at offset 0 for one row, heard in the block it comes with, bit for
// bit as the core's rules give it.
TEST_F(KindsVst3Test, AutomationOfEachRowReachesTheCore) {
    struct Case {
        int row;
        double plain;
    };
    const Case cases[] = {
        {kCutoff, 250}, {kGain, -12}, {kOffset, 3}, {kRouting, kSwap}, {kRouting, kMono},
        {kBypass, 1},   {kTrim, -3.5},
    };
    const Channels x = testSignals();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kRows[c.row].symbol) + " " + std::to_string(c.plain));
        KindsVst3 fresh;
        ASSERT_TRUE(fresh.ok() && fresh.start(kRate));
        const double n = fresh.normalized(c.row, c.plain);
        Settings s;
        const float value = static_cast<float>(fresh.plain(c.row, n));
        if (c.row == kCutoff) s.cutoff = value;
        if (c.row == kGain) s.gainDb = value;
        if (c.row == kTrim) s.trimDb = value;
        if (c.row == kOffset) s.offset = int(value);
        if (c.row == kRouting) s.routing = int(value);
        if (c.row == kBypass) s.bypass = value != 0;
        vthost::ParameterChanges changes;
        changes.addQueue(kRows[c.row].id).addPoint(0, n);
        const Channels want = reference(s, x, float(kRate));
        EXPECT_EQ(fresh.run(x, &changes), want);
        EXPECT_NE(want, reference(Settings{}, x, float(kRate))) << "the value is heard";
    }
    EXPECT_EQ(plugin.run(x), reference(Settings{}, x, float(kRate))) << "a fresh instance plays the defaults";
}

// The meter: the core's peak after each block, sent as a point in the host's
// output changes once after activation and then only when it changes; a
// host's value for it changes nothing.
TEST_F(KindsVst3Test, ThePeakReachesTheHostThroughOutputChanges) {
    const Steinberg_Vst_ParamID peakId = kRows[kPeak].id;
    auto sent = [&](vthost::ParameterChanges& out) -> std::vector<double> {
        std::vector<double> values;
        for (int32_t q = 0; q < out.queueCount(); ++q) {
            EXPECT_EQ(out.queue(q).id, peakId) << "only the read-only row is written";
            for (const vthost::QueuePoint& point : out.queue(q).points) {
                EXPECT_EQ(point.sampleOffset, 0);
                values.push_back(point.value);
            }
        }
        return values;
    };
    // Bypassed, the output is the input, whose peak is 0.75 on the right channel.
    Channels x = silence();
    x[0][10] = -0.5f;
    x[1][20] = 0.75f;
    {
        vthost::ParameterChanges out;
        plugin.run(silence(), nullptr, &out);
        EXPECT_EQ(sent(out), std::vector<double>{0.0}) << "once after activation, unchanged or not";
    }
    {
        vthost::ParameterChanges out;
        plugin.run(silence(), nullptr, &out);
        EXPECT_EQ(out.addParameterDataCalls, 0) << "nothing while the value stays";
    }
    {
        vthost::ParameterChanges in, out;
        in.addQueue(kRows[kBypass].id).addPoint(0, 1.0);
        in.addQueue(peakId).addPoint(0, 1.0);  // the host's value of a meter is no value
        const Channels y = plugin.run(x, &in, &out);
        EXPECT_EQ(y, x);
        EXPECT_EQ(sent(out), std::vector<double>{parameterNormalizedFromPlain(kRows[kPeak], 0.75)});
        EXPECT_EQ(plugin.plain(kPeak, sent(out)[0]), 0.75);
        // Nor does the host's value of the meter reach the saved state.
        const std::vector<uint8_t> state = plugin.savedState();
        int found = 0;
        for (size_t at = size_t(stateRecordHeaderSize); at + size_t(stateRecordEntrySize) <= state.size();
             at += size_t(stateRecordEntrySize)) {
            uint32_t id;
            float value;
            memcpy(&id, &state[at], sizeof id);
            memcpy(&value, &state[at + 4], sizeof value);
            if (id != peakId) continue;
            ++found;
            EXPECT_EQ(value, float(kRows[kPeak].defaultValue));
        }
        EXPECT_EQ(found, 1);
    }
    {
        vthost::ParameterChanges out;
        plugin.run(x, nullptr, &out);
        EXPECT_EQ(out.addParameterDataCalls, 0);
    }
    // Without the host's list nothing is sent, and the change waits for one.
    x[0][10] = -0.125f;
    x[1][20] = 0.25f;
    plugin.run(x);
    {
        vthost::ParameterChanges out;
        plugin.run(x, nullptr, &out);
        EXPECT_EQ(sent(out), std::vector<double>{parameterNormalizedFromPlain(kRows[kPeak], 0.25)});
    }
    // A new activation sends it once more.
    ASSERT_EQ(plugin.c().setActive(plugin.component(), 0), Steinberg_kResultOk);
    ASSERT_EQ(plugin.c().setActive(plugin.component(), 1), Steinberg_kResultOk);
    {
        vthost::ParameterChanges out;
        plugin.run(silence(), nullptr, &out);
        EXPECT_EQ(sent(out), std::vector<double>{0.0});
    }
    // The meter's value reaches the controller as a host passes it on, and shows.
    ASSERT_EQ(plugin.ec().setParamNormalized(plugin.controller, peakId, 0.25), Steinberg_kResultOk);
    EXPECT_EQ(text(kPeak, plugin.ec().getParamNormalized(plugin.controller, peakId)), "0.500");
}

// Values of every kind through the state, into a fresh component and the
// controller; a record's values outside a row's range or grid come back on it.
TEST_F(KindsVst3Test, StateOfEachKindRoundTripsAndSnaps) {
    struct Value {
        int row;
        double plain;
    };
    const Value values[] = {{kCutoff, 250}, {kGain, -12}, {kOffset, 3}, {kRouting, kMono}, {kBypass, 1},
                            {kTrim, -3.5}};
    vthost::ParameterChanges changes;
    for (const Value& v : values) changes.addQueue(kRows[v.row].id).addPoint(0, plugin.normalized(v.row, v.plain));
    plugin.run(silence(), &changes);
    const std::vector<uint8_t> saved = plugin.savedState();
    ASSERT_FALSE(saved.empty());

    KindsVst3 fresh;
    ASSERT_TRUE(fresh.ok() && fresh.start(kRate));
    ASSERT_EQ(fresh.setState(saved), Steinberg_kResultOk);
    ASSERT_EQ(fresh.setComponentState(saved), Steinberg_kResultOk);
    fresh.run(silence());
    EXPECT_EQ(fresh.savedState(), saved);
    for (const Value& v : values) {
        SCOPED_TRACE(kRows[v.row].symbol);
        EXPECT_NEAR(fresh.shown(v.row), v.plain,
                    1e-4 * std::fabs(v.plain));
    }
    // The restored values are at work: the same as set by automation.
    const Channels x = testSignals();
    EXPECT_EQ(fresh.run(x), plugin.run(x));

    struct Snap {
        int row;
        float stored;
        double read;
    };
    const Snap snaps[] = {
        {kOffset, 7.6f, 8},  {kOffset, 100.0f, 48}, {kOffset, -3.0f, 0}, {kRouting, 5.0f, 2},
        {kRouting, 1.4f, 1}, {kBypass, 0.7f, 1},    {kBypass, -1.0f, 0}, {kTrim, 0.3f, 0.5},
        {kCutoff, 5.0f, 20}, {kGain, 100.0f, 6},
    };
    for (const Snap& s : snaps) {
        SCOPED_TRACE(std::string(kRows[s.row].symbol) + " " + std::to_string(s.stored));
        const std::vector<uint8_t> record = vttable::versionedRecord({{kRows[s.row].id, s.stored}});
        KindsVst3 other;
        ASSERT_TRUE(other.ok() && other.start(kRate));
        ASSERT_EQ(other.setComponentState(record), Steinberg_kResultOk);
        EXPECT_EQ(other.shown(s.row), s.read)
            << "the controller";
        ASSERT_EQ(other.setState(record), Steinberg_kResultOk);
        other.run(silence());
        const std::vector<uint8_t> again = other.savedState();
        ASSERT_EQ(other.setComponentState(again), Steinberg_kResultOk);
        EXPECT_EQ(other.shown(s.row), s.read)
            << "the component";
    }
}

TEST_F(KindsVst3Test, BusesAreStereoAndTakeOnlyStereo) {
    for (const Steinberg_Vst_BusDirection dir : {Steinberg_Vst_BusDirections_kInput, Steinberg_Vst_BusDirections_kOutput}) {
        SCOPED_TRACE(dir);
        EXPECT_EQ(plugin.c().getBusCount(plugin.component(), Steinberg_Vst_MediaTypes_kAudio, dir), 1);
        EXPECT_EQ(plugin.c().getBusCount(plugin.component(), Steinberg_Vst_MediaTypes_kEvent, dir), 0);
        Steinberg_Vst_BusInfo bus;
        ASSERT_EQ(plugin.c().getBusInfo(plugin.component(), Steinberg_Vst_MediaTypes_kAudio, dir, 0, &bus),
                  Steinberg_kResultOk);
        EXPECT_EQ(bus.channelCount, 2);
        EXPECT_EQ(bus.busType, Steinberg_Vst_BusTypes_kMain);
        Steinberg_Vst_SpeakerArrangement arrangement = 0;
        ASSERT_EQ(plugin.p().getBusArrangement(plugin.processor(), dir, 0, &arrangement), Steinberg_kResultOk);
        EXPECT_EQ(arrangement, Steinberg_Vst_SpeakerArr_kStereo);
    }
    struct Offer {
        std::vector<Steinberg_Vst_SpeakerArrangement> in, out;
        Steinberg_tresult result;
    };
    const Steinberg_Vst_SpeakerArrangement stereo = Steinberg_Vst_SpeakerArr_kStereo;
    const Steinberg_Vst_SpeakerArrangement mono = Steinberg_Vst_SpeakerArr_kMono;
    const Offer offers[] = {
        {{stereo}, {stereo}, Steinberg_kResultTrue}, {{mono}, {mono}, Steinberg_kResultFalse},
        {{stereo}, {mono}, Steinberg_kResultFalse},  {{mono}, {stereo}, Steinberg_kResultFalse},
        {{stereo, stereo}, {stereo}, Steinberg_kResultFalse}, {{}, {stereo}, Steinberg_kResultFalse},
    };
    for (const Offer& o : offers) {
        std::vector<Steinberg_Vst_SpeakerArrangement> in = o.in, out = o.out;
        EXPECT_EQ(plugin.p().setBusArrangements(plugin.processor(), in.data(), int32_t(in.size()), out.data(),
                                                int32_t(out.size())),
                  o.result)
            << in.size() << " in, " << out.size() << " out";
    }
}

// Sound in one channel leaves the other silent, either way round, with the
// usual routing; a block that does not fit the stereo buses is silence.
TEST_F(KindsVst3Test, TheTwoChannelsAreIndependent) {
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        KindsVst3 fresh;
        ASSERT_TRUE(fresh.ok() && fresh.start(kRate));
        Channels x = silence();
        x[size_t(side)] = vthost::testSignal(kFrames, 3);
        const Channels y = fresh.run(x);
        EXPECT_EQ(y[size_t(1 - side)], std::vector<float>(kFrames, 0.0f));
        EXPECT_EQ(y, reference(Settings{}, x, float(kRate)));
        EXPECT_NE(y[size_t(side)], std::vector<float>(kFrames, 0.0f));
    }

    // One channel each way: nothing the stereo effect could run on; zeros out.
    vthost::ProcessBlock mono(int32_t(kFrames), 1);
    std::fill(mono.output(), mono.output() + kFrames, 1.0f);
    mono.input()[0] = 1.0f;
    plugin.p().process(plugin.processor(), &mono.data);
    EXPECT_EQ(std::vector<float>(mono.output(), mono.output() + kFrames), std::vector<float>(kFrames, 0.0f));

    // A missing second buffer: zeros where there is a buffer, nothing else touched.
    vthost::ProcessBlock gap(int32_t(kFrames), 2);
    std::fill(gap.output(0), gap.output(0) + kFrames, 1.0f);
    gap.input(0)[0] = 1.0f;
    float* outputs[2] = {gap.output(0), nullptr};
    gap.outputBus.channelBuffers32 = outputs;
    plugin.p().process(plugin.processor(), &gap.data);
    EXPECT_EQ(std::vector<float>(gap.output(0), gap.output(0) + kFrames), std::vector<float>(kFrames, 0.0f));

    // Three channels: the first two carry the effect, the third is zeroed.
    KindsVst3 wide;
    ASSERT_TRUE(wide.ok() && wide.start(kRate));
    Channels x3 = testSignals();
    x3.push_back(vthost::testSignal(kFrames, 4));
    const Channels y3 = wide.run(x3);
    const Channels want = reference(Settings{}, testSignals(), float(kRate));
    EXPECT_EQ(y3[0], want[0]);
    EXPECT_EQ(y3[1], want[1]);
    EXPECT_EQ(y3[2], std::vector<float>(kFrames, 0.0f));
}

}  // namespace
}  // namespace vtkinds
