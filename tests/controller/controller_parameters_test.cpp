// The controller's parameter model: the "Delay" record, the mapping between
// normalized and plain values, the stored value with its id check and clamp,
// and the value taken over from the component's saved state.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <limits>
#include <vector>

#include "controller_fixture.h"
#include "host_context.h"
#include "memory_stream.h"
#include "table_values.h"

namespace {

using ControllerParameters = ControllerTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal to the bit: tells +0 from -0 and matches a NaN with a NaN.
::testing::AssertionResult sameBits(double got, double want) {
    // The bytes are compared first, which separates the two zeros. The second test lets any NaN
    // match any other, whatever its sign or payload, because arithmetic may change those bits.
    if (memcmp(&got, &want, sizeof got) == 0 || (isnan(got) && isnan(want)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << (signbit(got) ? " (sign set)" : "") << ", want "
                                         << want << (signbit(want) ? " (sign set)" : "");
}

// The table's text as a UTF-16 field of the record.
template <size_t N>
void copyText(Steinberg_char16 (&field)[N], const char* text) {
    // The copy stops one short of the field's size, so the last element stays as the caller left
    // it. The record is zeroed beforehand, which gives the terminator. Each char is widened by
    // itself, so this suits ASCII text only.
    for (size_t i = 0; i + 1 < N && text[i]; ++i) field[i] = static_cast<Steinberg_char16>(text[i]);
}

// The normalized value the controller reads after a component state holding
// ms: clamped to the range as the component stores it, then mapped.
double normalizedFromState(float ms) { return vttable::normalizedFromMs(vttable::clampedMs(ms)); }
using vttable::msFromNormalized;
using vttable::normalizedFromMs;

// Builds a saved state from a value. The tests use it where the float is easier to read than its
// bytes, and write the bytes out where they matter, as for the NaNs.
std::vector<uint8_t> floatBytes(float x) {
    std::vector<uint8_t> bytes(4);
    memcpy(bytes.data(), &x, 4);
    return bytes;
}

TEST_P(ControllerParameters, RecordOfTheOneParameterByteForByte) {
    EXPECT_EQ(ec().getParameterCount(controller), 1);

    Steinberg_Vst_ParameterInfo want;
    // Zeroing the whole struct sets the expected content of the unused text tails and any padding
    // too, since the comparison below covers every byte.
    memset(&want, 0, sizeof want);
    want.id = kDelayId;
    copyText(want.title, vttable::delayRow().name);
    copyText(want.shortTitle, vttable::delayRow().name);
    copyText(want.units, vttable::delayRow().unit);
    want.stepCount = 0;
    want.defaultNormalizedValue = vttable::kDelayDefaultNormalized;
    want.unitId = 0;
    want.flags = 1;  // kCanAutomate

    Steinberg_Vst_ParameterInfo got;
    // The fill makes unwritten bytes visible: anything getParameterInfo skips stays 0xCC and
    // differs from the zeros expected in the tails and padding.
    memset(&got, 0xCC, sizeof got);
    ASSERT_EQ(ec().getParameterInfo(controller, 0, &got), Steinberg_kResultOk);
    const auto* g = reinterpret_cast<const uint8_t*>(&got);
    const auto* w = reinterpret_cast<const uint8_t*>(&want);
    // The named fields are compared first so that a failure says which one is wrong; the loop over
    // all bytes would only give an offset.
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.defaultNormalizedValue, want.defaultNormalizedValue);
    EXPECT_EQ(memcmp(got.title, want.title, sizeof got.title), 0) << "title";
    EXPECT_EQ(memcmp(got.units, want.units, sizeof got.units), 0) << "units";
    // ASSERT stops at the first differing byte, so one wrong field does not print a message for
    // each of its bytes.
    for (size_t i = 0; i < sizeof got; ++i) ASSERT_EQ(g[i], w[i]) << "byte " << i;

    // With one parameter, 0 is the only valid index. The list takes its neighbours on both sides
    // and the extremes of the type, which would expose a check made on one side only.
    for (Steinberg_int32 index : {1, 2, -1, std::numeric_limits<Steinberg_int32>::min(),
                                  std::numeric_limits<Steinberg_int32>::max()}) {
        // The fill is renewed for each index, and a refused call must leave all of it in place,
        // not even clearing the struct.
        memset(&got, 0xCC, sizeof got);
        EXPECT_EQ(ec().getParameterInfo(controller, index, &got), Steinberg_kResultFalse) << index;
        for (size_t i = 0; i < sizeof got; ++i) ASSERT_EQ(g[i], 0xCC) << "index " << index << " byte " << i;
    }
}

// These two calls are pure arithmetic: 2.0 or -0.25 must map to plain values outside the range
// instead of being cut to its ends. The clamp belongs to setParamNormalized.
TEST_P(ControllerParameters, MappingNeitherClampsNorLooksAtTheId) {
    struct Case {
        double normalized, plain;
    } toPlain[] = {
        {0.5, msFromNormalized(0.5)},
        {2.0, msFromNormalized(2.0)},
        {-0.25, msFromNormalized(-0.25)},
        {-0.0, +0.0},
        {kNaN, kNaN},
        {kInf, kInf},
    };
    // The opposite direction, again with values on both sides of the range. For -0.0 the expected
    // sign is whatever the table's mapping gives, and sameBits then holds the controller to it.
    struct Case2 {
        double plain, normalized;
    } toNormalized[] = {
        {500.0, normalizedFromMs(500.0)},
        {-500.0, normalizedFromMs(-500.0)},
        {2000.0, normalizedFromMs(2000.0)},
        {-0.0, normalizedFromMs(-0.0)},
        {kNaN, kNaN},
    };
    // The same results are expected for the real id and for two foreign ones, so neither function
    // may refuse or alter a value because of the id.
    for (Steinberg_Vst_ParamID id : {kDelayId, 0u, 0xFFFFFFFFu}) {
        for (const Case& c : toPlain)
            EXPECT_TRUE(sameBits(ec().normalizedParamToPlain(controller, id, c.normalized), c.plain))
                << "normalized " << c.normalized << " id " << id;
        for (const Case2& c : toNormalized)
            EXPECT_TRUE(sameBits(ec().plainParamToNormalized(controller, id, c.plain), c.normalized))
                << "plain " << c.plain << " id " << id;
    }
}

TEST_P(ControllerParameters, SetParamNormalizedClampsWhatItStores) {
    // A NaN fails every ordered comparison, so it falls through a clamp built from them, while the
    // infinities compare normally and end on 1.0 and 0.0.
    struct Case {
        double value, stored;
    } cases[] = {
        {0.5, 0.5},   {0.25, 0.25}, {1.5, 1.0},
        {-0.25, 0.0}, {1.0, 1.0},   {-0.0, 0.0},   // the mapping's + 0 makes it +0
        {kInf, 1.0},  {-kInf, 0.0}, {kNaN, kNaN},  // a NaN passes the clamp and is stored
    };
    for (const Case& c : cases) {
        // The result is success even when the value had to be clamped, so a host cannot learn of
        // the change from the return code and has to read the value back.
        EXPECT_EQ(ec().setParamNormalized(controller, kDelayId, c.value), Steinberg_kResultOk) << c.value;
        EXPECT_TRUE(sameBits(ec().getParamNormalized(controller, kDelayId), c.stored)) << c.value;
    }
}

TEST_P(ControllerParameters, OnlySetParamNormalizedChecksTheId) {
    ASSERT_EQ(ec().setParamNormalized(controller, kDelayId, 0.25), Steinberg_kResultOk);
    // The direct neighbours of the real id catch a check that is off by one, and the other two are
    // the ends of the unsigned range.
    for (Steinberg_Vst_ParamID id : {0u, kDelayId + 1, kDelayId - 1, 0xFFFFFFFFu}) {
        EXPECT_EQ(ec().setParamNormalized(controller, id, 0.75), Steinberg_kResultFalse) << id;
        // This read carries the same wrong id as the refused call. Getting 0.25 shows both that
        // the set stored nothing and that the getter ignores the id.
        EXPECT_EQ(ec().getParamNormalized(controller, id), 0.25) << "every id reads the one value";
    }
}

struct StateCase {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
    // For refused cases this is an unused 0, because the test then expects the value set before
    // the call.
    double normalized;  // what getParamNormalized then reads, if accepted
};

TEST_P(ControllerParameters, SetComponentStateTakesTheFirstFourBytes) {
    // Bytes after the fourth are ignored here, whereas the component's own setState refuses a
    // 5-byte stream. The NaNs are written as bytes, lowest first, so 01 00 80 7F is 0x7F800001;
    // passing a signalling NaN through a float could turn it into a quiet one.
    const StateCase cases[] = {
        {"500 ms", {0x00, 0x00, 0xFA, 0x43}, true, normalizedFromState(500.0f)},
        {"1000 ms and 4 bytes more",
         {0x00, 0x00, 0x7A, 0x44, 0x11, 0x22, 0x33, 0x44},
         true,
         normalizedFromState(1000.0f)},
        {"500 ms and 1 byte more", {0x00, 0x00, 0xFA, 0x43, 0xFF}, true, normalizedFromState(500.0f)},
        {"0 ms", {0x00, 0x00, 0x00, 0x00}, true, normalizedFromState(0.0f)},
        {"-3.5", floatBytes(-3.5f), true, normalizedFromState(-3.5f)},
        {"1234.5", floatBytes(1234.5f), true, normalizedFromState(1234.5f)},
        {"-infinity", floatBytes(-std::numeric_limits<float>::infinity()), true, 0.0},
        {"+infinity", floatBytes(std::numeric_limits<float>::infinity()), true, 1.0},
        // Widened to 64 bits as it is, not rounded to a decimal.
        {"123.456f", floatBytes(123.456f), true, normalizedFromState(123.456f)},
        {"empty", {}, false, 0},
        {"1 byte", {0x00}, false, 0},
        {"2 bytes", {0x00, 0x00}, false, 0},
        {"3 bytes", {0x00, 0x00, 0xFA}, false, 0},
        {"quiet NaN", {0x00, 0x00, 0xC0, 0x7F}, false, 0},
        {"signalling NaN", {0x01, 0x00, 0x80, 0x7F}, false, 0},
        {"negative NaN and more", {0x00, 0x00, 0xC0, 0xFF, 0x00, 0x00, 0x00, 0x00}, false, 0},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from 0.25, so a refusal is recognised by that value and the
        // result of an accepted case cannot carry over into the next.
        ASSERT_EQ(ec().setParamNormalized(controller, kDelayId, 0.25), Steinberg_kResultOk);
        vthost::MemoryStream stream(c.bytes);
        EXPECT_EQ(ec().setComponentState(controller, stream.ibstream()),
                  c.accepted ? Steinberg_kResultOk : Steinberg_kResultFalse);
        EXPECT_TRUE(
            sameBits(ec().getParamNormalized(controller, kDelayId), c.accepted ? c.normalized : 0.25));
    }
}

TEST_P(ControllerParameters, SetComponentStateReadsFromTheFirstByteWhereverTheStreamStands) {
    // Position 4 is the end of the stream, where a read would return nothing, so success requires
    // a seek back to the start.
    vthost::MemoryStream stream({0x00, 0x00, 0xFA, 0x43}, /*startPosition=*/4);
    EXPECT_EQ(ec().setComponentState(controller, stream.ibstream()), Steinberg_kResultOk);
    EXPECT_EQ(ec().getParamNormalized(controller, kDelayId), normalizedFromState(500.0f));
}

TEST_P(ControllerParameters, SetComponentStateRefusesWhatTheStreamFailsAt) {
    struct Case {
        const char* what;
        void (*fault)(vthost::StreamFaults&);
        bool accepted;
    } cases[] = {
        {"seek to the end fails",
         [](vthost::StreamFaults& f) {
             f.failSeek = true;
             // Only seeks of this mode fail. The state must be refused even though the four bytes
             // themselves could still be read.
             f.failSeekMode = Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd;
         },
         false},
        {"seek to the start fails",
         [](vthost::StreamFaults& f) {
             f.failSeek = true;
             // Here the stream can go to its end but not back to its start, so a read would not
             // begin at the record's first byte.
             f.failSeekMode = Steinberg_IBStream_IStreamSeekMode_kIBSeekSet;
         },
         false},
        {"tell fails", [](vthost::StreamFaults& f) { f.failTell = true; }, false},
        {"short read", [](vthost::StreamFaults& f) { f.maxReadPerCall = 3; }, false},
        {"read count left unset", [](vthost::StreamFaults& f) { f.leaveReadCountUnset = true; }, false},
        // Only the count decides, not the result code.
        {"read reports an error with the full count",
         [](vthost::StreamFaults& f) { f.readResult = Steinberg_kResultFalse; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ec().setParamNormalized(controller, kDelayId, 0.25), Steinberg_kResultOk);
        // The bytes are the same valid 500 ms record in every case, so the stream's fault is the
        // only thing that can lead to a refusal.
        vthost::MemoryStream stream({0x00, 0x00, 0xFA, 0x43});
        c.fault(stream.faults);
        // Three bytes out of four count as a refusal, not as a reason to read again for the rest.
        EXPECT_EQ(ec().setComponentState(controller, stream.ibstream()),
                  c.accepted ? Steinberg_kResultOk : Steinberg_kResultFalse);
        EXPECT_EQ(ec().getParamNormalized(controller, kDelayId),
                  c.accepted ? normalizedFromState(500.0f) : 0.25);
    }
    // The loop's last case is an accepted one and leaves 500 ms behind, which the check after this
    // call relies on. A refused case added at the end of the list would leave 0.25 and break it.
    EXPECT_EQ(ec().setComponentState(controller, nullptr), Steinberg_kResultFalse);
    EXPECT_EQ(ec().getParamNormalized(controller, kDelayId), normalizedFromState(500.0f))
        << "the last accepted value stays";
}

// What hosts do on loading a project: restore the component, then hand the
// component's saved state to the controller.
TEST_P(ControllerParameters, TakesOverTheStateTheComponentSaves) {
    // The component is a separate object from the same factory, with its own reference to release.
    // When the factory makes none, the test is skipped instead of failed.
    auto* component = create<Steinberg_Vst_IComponent>(pluginCid(facts()), Steinberg_Vst_IComponent_iid);
    if (!component) GTEST_SKIP() << "the factory makes no component in this build";
    const Steinberg_Vst_IComponentVtbl& co = *component->lpVtbl;
    // The context is declared before the component is initialized with it and lives until the end
    // of the test, so it is still valid when terminate runs.
    vthost::DummyContext context;
    ASSERT_EQ(co.initialize(component, context.asInterface()), Steinberg_kResultOk);

    struct Case {
        float restored;
        double normalized;
    } cases[] = {{500.0f, normalizedFromState(500.0f)},
                 {0.0f, normalizedFromState(0.0f)},
                 {1000.0f, normalizedFromState(1000.0f)},
                 {123.456f, normalizedFromState(123.456f)},
                 {-5.0f, 0.0},
                 {2000.0f, normalizedFromState(2000.0f)}};
    // Each value passes through two clamps: the component applies its own while restoring, so for
    // -5 the saved record already holds the minimum. The controller then has to arrive at the same
    // value from that record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restored);
        vthost::MemoryStream project(floatBytes(c.restored));
        ASSERT_EQ(co.setState(component, project.ibstream()), Steinberg_kResultOk);
        vthost::MemoryStream saved;
        ASSERT_EQ(co.getState(component, saved.ibstream()), Steinberg_kResultOk);
        // The stream is handed over just as getState left it, without a rewind, so this works only
        // because the controller looks for the first byte itself.
        EXPECT_EQ(ec().setComponentState(controller, saved.ibstream()), Steinberg_kResultOk);
        EXPECT_TRUE(sameBits(ec().getParamNormalized(controller, kDelayId), c.normalized));
    }
    // The component is terminated before its only reference is released. The controller was never
    // connected to it and is left to TearDown.
    co.terminate(component);
    co.release(component);
}

VT_INSTANTIATE_FOR_EDITIONS(ControllerParameters);

}  // namespace
