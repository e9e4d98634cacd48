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
#include "table_record.h"
#include "table_values.h"

namespace {

using ControllerParameters = ControllerTest;

// Not equal even to itself, so checks on it go through sameBits rather than EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal to the bit: tells +0 from -0 and matches a NaN with a NaN.
::testing::AssertionResult sameBits(double got, double want) {
    // Two NaNs pass whatever other bits they carry; other values have to match in all bytes, which
    // == would not demand, since +0 == -0.
    if (memcmp(&got, &want, sizeof got) == 0 || (isnan(got) && isnan(want)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << (signbit(got) ? " (sign set)" : "") << ", want "
                                         << want << (signbit(want) ? " (sign set)" : "");
}

// The table's text as a UTF-16 field of the record.
template <size_t N>
void copyText(Steinberg_char16 (&field)[N], const char* text) {
    // Stops one short of the field, so the last unit is not written, and writes no terminator: the
    // field has to be zeroed first. Each char is widened as it is, which is right for ASCII text
    // only.
    for (size_t i = 0; i + 1 < N && text[i]; ++i) field[i] = static_cast<Steinberg_char16>(text[i]);
}

// The normalized value the controller reads after a component state holding
// ms: clamped to the range as the component stores it, then mapped.
double normalizedFromState(float ms) { return vttable::normalizedFromMs(vttable::clampedMs(ms)); }
using vttable::msFromNormalized;
using vttable::normalizedFromMs;

std::vector<uint8_t> floatBytes(float x) {
    std::vector<uint8_t> bytes(4);
    // Gives the bytes in the machine's own order, which on a little-endian machine is the order of
    // the literal records: 500.0f becomes 00 00 FA 43.
    memcpy(bytes.data(), &x, 4);
    return bytes;
}

TEST_P(ControllerParameters, RecordOfEveryParameterByteForByte) {
    EXPECT_EQ(ec().getParameterCount(controller), dataParameterCount);

    Steinberg_Vst_ParameterInfo got;
    const auto* g = reinterpret_cast<const uint8_t*>(&got);
    for (int index = 0; index < dataParameterCount; ++index) {
        SCOPED_TRACE(dataParameters[index].symbol);
        const parameterDef& row = dataParameters[index];
        Steinberg_Vst_ParameterInfo want;
        // Clears the padding and the unused end of each text as well, as the byte comparison below
        // includes them.
        memset(&want, 0, sizeof want);
        want.id = row.id;
        copyText(want.title, row.name);
        copyText(want.shortTitle, row.name);
        copyText(want.units, row.unit);
        want.stepCount = 0;
        want.defaultNormalizedValue = parameterNormalizedFromPlain(row, row.defaultValue);
        want.unitId = 0;
        want.flags = 1;  // kCanAutomate

        // 0xCC differs from the zeros in want, so a byte the controller fails to write, in padding
        // or behind a text, stands out.
        memset(&got, 0xCC, sizeof got);
        ASSERT_EQ(ec().getParameterInfo(controller, index, &got), Steinberg_kResultOk);
        const auto* w = reinterpret_cast<const uint8_t*>(&want);
        // These named checks come first only for a readable message; the byte loop covers the same
        // fields and everything between them.
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.defaultNormalizedValue, want.defaultNormalizedValue);
        EXPECT_EQ(memcmp(got.title, want.title, sizeof got.title), 0) << "title";
        EXPECT_EQ(memcmp(got.units, want.units, sizeof got.units), 0) << "units";
        for (size_t i = 0; i < sizeof got; ++i) ASSERT_EQ(g[i], w[i]) << "byte " << i;
    }

    for (Steinberg_int32 index :
         {dataParameterCount, dataParameterCount + 1, -1, std::numeric_limits<Steinberg_int32>::min(),
          std::numeric_limits<Steinberg_int32>::max()}) {
        // For a refused index the same fill proves the opposite: no byte of the host's struct may
        // change. The indexes cover both edges of the table and both ends of the 32-bit range.
        memset(&got, 0xCC, sizeof got);
        EXPECT_EQ(ec().getParameterInfo(controller, index, &got), Steinberg_kResultFalse) << index;
        for (size_t i = 0; i < sizeof got; ++i) ASSERT_EQ(g[i], 0xCC) << "index " << index << " byte " << i;
    }
}

// Ids the table does not hold (none of them is a row's).
constexpr Steinberg_Vst_ParamID kUnknownIds[] = {0u, kDelayId + 1, kDelayId - 1, 0xFFFFFFFFu};

// Every row's id with its row, then the unknown ids, which read and map as
// the first row.
std::vector<std::pair<Steinberg_Vst_ParamID, int>> idsAndRows() {
    std::vector<std::pair<Steinberg_Vst_ParamID, int>> ids;
    for (int i = 0; i < dataParameterCount; ++i) ids.push_back({dataParameters[i].id, i});
    for (Steinberg_Vst_ParamID id : kUnknownIds) ids.push_back({id, 0});
    return ids;
}

TEST_P(ControllerParameters, MappingNeitherClampsNorLooksAtTheId) {
    for (Steinberg_Vst_ParamID id : kUnknownIds) ASSERT_LT(parameterIndexFromId(id), 0) << id;
    // 2.0 and -0.25 lie outside the normalized scale and have to come through unclamped, unlike in
    // setParamNormalized.
    const double normalizedCases[] = {0.5, 2.0, -0.25, -0.0, kNaN, kInf};
    // Plain values as parts of the row's range: its middle, below it, above it.
    const double spans[] = {0.5, -0.5, 2.0};
    for (const auto& [id, index] : idsAndRows()) {
        const parameterDef& row = dataParameters[index];
        // The ends of the scale are the ends of the range.
        EXPECT_EQ(ec().normalizedParamToPlain(controller, id, 0.0), row.minimum) << id;
        EXPECT_EQ(ec().normalizedParamToPlain(controller, id, 1.0), row.maximum) << id;
        EXPECT_EQ(ec().plainParamToNormalized(controller, id, row.minimum), 0.0) << id;
        EXPECT_EQ(ec().plainParamToNormalized(controller, id, row.maximum), 1.0) << id;
        for (double normalized : normalizedCases)
            EXPECT_TRUE(sameBits(ec().normalizedParamToPlain(controller, id, normalized),
                                 parameterPlainFromNormalized(row, normalized)))
                << "normalized " << normalized << " id " << id;
        // These two follow from no span, and only a comparison by bits can judge them.
        std::vector<double> plains = {-0.0, kNaN};
        // For a row from 0 to 1000 the spans give 500, -500 and 2000: one value inside and one
        // beyond each end.
        for (double span : spans) plains.push_back(row.minimum + (row.maximum - row.minimum) * span);
        for (double plain : plains)
            EXPECT_TRUE(sameBits(ec().plainParamToNormalized(controller, id, plain),
                                 parameterNormalizedFromPlain(row, plain)))
                << "plain " << plain << " id " << id;
    }
    // Only with a minimum of 0 does the result come out as a zero whose sign can be seen. The
    // product with -0.0 is -0, and adding +0 to it gives +0.
    if (dataParameters[0].minimum == 0.0) {
        EXPECT_TRUE(sameBits(ec().normalizedParamToPlain(controller, dataParameters[0].id, -0.0), +0.0))
            << "the mapping's + 0 makes -0 +0";
    }
}

TEST_P(ControllerParameters, SetParamNormalizedClampsWhatItStores) {
    struct Case {
        double value, stored;
    } cases[] = {
        {0.5, 0.5},   {0.25, 0.25}, {1.5, 1.0},
        {-0.25, 0.0}, {1.0, 1.0},   {-0.0, 0.0},   // the mapping's + 0 makes it +0
        {kInf, 1.0},  {-kInf, 0.0}, {kNaN, kNaN},  // a NaN passes the clamp and is stored
    };
    for (const parameterDef& row : dataParameters) {
        for (const Case& c : cases) {
            EXPECT_EQ(ec().setParamNormalized(controller, row.id, c.value), Steinberg_kResultOk) << c.value;
            // Compared by bits, because +0 has to be told from -0 and the stored NaN would fail an
            // ordinary comparison.
            EXPECT_TRUE(sameBits(ec().getParamNormalized(controller, row.id), c.stored))
                << row.symbol << " " << c.value;
        }
    }
}

TEST_P(ControllerParameters, OnlySetParamNormalizedChecksTheId) {
    // Each row keeps a value of its own; unknown ids read the first row's.
    std::vector<double> values;
    for (int i = 0; i < dataParameterCount; ++i) {
        // A step of 1/128 keeps the rows apart and is exact in binary: row 3 gets 0.25 + 3/128 =
        // 0.2734375.
        values.push_back(0.25 + i / 128.0);  // exact both ways in any range
        ASSERT_EQ(ec().setParamNormalized(controller, dataParameters[i].id, values[i]), Steinberg_kResultOk);
    }
    for (Steinberg_Vst_ParamID id : kUnknownIds) {
        EXPECT_EQ(ec().setParamNormalized(controller, id, 0.75), Steinberg_kResultFalse) << id;
        // Reading values[0] here also shows that the refused 0.75 did not land in the first row.
        EXPECT_EQ(ec().getParamNormalized(controller, id), values[0]) << "an unknown id reads the first row";
    }
    // Runs after all the refusals, so a write that went to some other row would show too.
    for (int i = 0; i < dataParameterCount; ++i)
        EXPECT_EQ(ec().getParamNormalized(controller, dataParameters[i].id), values[i])
            << dataParameters[i].symbol;
}

struct StateCase {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
    double normalized;  // what getParamNormalized then reads, if accepted
};

TEST_P(ControllerParameters, SetComponentStateTakesTheFirstFourBytes) {
    // The literals are floats with the lowest byte first: 00 00 FA 43 is 0x43FA0000, or 500, and
    // 00 00 7A 44 is 1000. Bytes after the first four are ignored here, while the component's
    // setState refuses a record that is one byte too long. NaNs are refused, infinities clamped.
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
        // Puts a known value back before each case, so a refused state can be recognised by the
        // 0.25 still standing.
        ASSERT_EQ(ec().setParamNormalized(controller, kDelayId, 0.25), Steinberg_kResultOk);
        vthost::MemoryStream stream(c.bytes);
        EXPECT_EQ(ec().setComponentState(controller, stream.ibstream()),
                  c.accepted ? Steinberg_kResultOk : Steinberg_kResultFalse);
        EXPECT_TRUE(
            sameBits(ec().getParamNormalized(controller, kDelayId), c.accepted ? c.normalized : 0.25));
    }
}

// A versioned record, which every table reads: each value comes back limited
// to its row's range, infinities included; an id the table lacks is skipped,
// a row the record lacks takes its default.
TEST_P(ControllerParameters, SetComponentStateClampsAVersionedRecordToEachRow) {
    // The values are taken relative to a row's range, which is why one normalized result fits
    // every row: for 0 to 1000 the middle is 500 and reads 0.5.
    struct Case {
        const char* what;
        double (*value)(const parameterDef&);
        double normalized;  // what every row then reads
    } cases[] = {
        {"below the minimum", [](const parameterDef& p) { return p.minimum - 1; }, 0.0},
        {"far above the maximum", [](const parameterDef& p) { return p.maximum * 4 + 1; }, 1.0},
        {"-inf", [](const parameterDef&) { return -kInf; }, 0.0},
        {"+inf", [](const parameterDef&) { return kInf; }, 1.0},
        {"the middle", [](const parameterDef& p) { return (p.minimum + p.maximum) / 2; }, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> values;
        for (const parameterDef& p : dataParameters) values.push_back(static_cast<float>(c.value(p)));
        std::vector<vttable::Entry> entries = vttable::entriesPadded(values, dataParameterCount + 1);
        vthost::MemoryStream stream(vttable::versionedRecord(entries));
        ASSERT_EQ(ec().setComponentState(controller, stream.ibstream()), Steinberg_kResultOk);
        for (const parameterDef& p : dataParameters)
            EXPECT_EQ(ec().getParamNormalized(controller, p.id), c.normalized) << p.symbol;
    }
    // The delay alone: every other row back at its default.
    vthost::MemoryStream delayOnly(vttable::versionedRecord({{kDelayId, 1e9f}}));
    // 1e9 has to clamp to the delay's maximum and read 1.0. The other rows still hold 0.5 from the
    // middle case, so the defaults expected of them show a reset.
    ASSERT_EQ(ec().setComponentState(controller, delayOnly.ibstream()), Steinberg_kResultOk);
    for (const parameterDef& p : dataParameters)
        EXPECT_EQ(ec().getParamNormalized(controller, p.id),
                  p.id == kDelayId ? 1.0 : parameterNormalizedFromPlain(p, p.defaultValue))
            << p.symbol;
}

// A record holds at most stateRecordMaxEntries values: the controller reads
// a record of that many whole and refuses one header more after reading the
// header, asking the stream for no byte past stateRecordMaxSize.
TEST_P(ControllerParameters, SetComponentStateReadsNoRecordLargerThanItHolds) {
    // Middle values read 0.5, which keeps an accepted record apart from the 0.25 set before each
    // case.
    std::vector<float> middle;
    for (const parameterDef& p : dataParameters)
        middle.push_back(static_cast<float>((p.minimum + p.maximum) / 2));
    struct Case {
        // An int, wide enough for the last case, whose 1048576 entries have to be refused without
        // being read whole.
        int entries;
        int64_t trailing;  // bytes after the record
        bool accepted;
    } cases[] = {
        {static_cast<int>(stateRecordMaxEntries), 0, true},
        {static_cast<int>(stateRecordMaxEntries), 100, true},
        {static_cast<int>(stateRecordMaxEntries) + 1, 0, false},
        {static_cast<int>(stateRecordMaxEntries) + 1, 100, false},
        {1 << 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.trailing << " bytes after");
        for (const parameterDef& p : dataParameters)
            ASSERT_EQ(ec().setParamNormalized(controller, p.id, 0.25), Steinberg_kResultOk);
        std::vector<uint8_t> bytes = vttable::versionedRecord(vttable::entriesPadded(middle, c.entries));
        bytes.resize(bytes.size() + static_cast<size_t>(c.trailing), 0xEE);
        vthost::MemoryStream stream(bytes);
        EXPECT_EQ(ec().setComponentState(controller, stream.ibstream()),
                  c.accepted ? Steinberg_kResultOk : Steinberg_kResultFalse);
        // Adds up the sizes asked for, not the bytes delivered, because a request past the limit
        // would otherwise be hidden by the end of the stream. The 64-bit sum cannot overflow on a
        // few 32-bit sizes.
        int64_t asked = 0;
        for (int32_t n : stream.calls.readSizes) asked += n;
        // Holds for refused records too, and for accepted ones with bytes after them: neither the
        // entry count in the header nor the stream's length may raise what is read.
        EXPECT_LE(asked, stateRecordMaxSize) << "bytes asked of the stream";
        for (const parameterDef& p : dataParameters)
            EXPECT_EQ(ec().getParamNormalized(controller, p.id), c.accepted ? 0.5 : 0.25) << p.symbol;
    }
}

TEST_P(ControllerParameters, SetComponentStateReadsFromTheFirstByteWhereverTheStreamStands) {
    // Position 4 is the end of the four bytes: without a seek to the start there would be nothing
    // left to read.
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
             // Only this mode fails, so the seek to the start would still work; the next case
             // turns it round. Each of the two seeks is thus shown to matter on its own.
             f.failSeekMode = Steinberg_IBStream_IStreamSeekMode_kIBSeekEnd;
         },
         false},
        {"seek to the start fails",
         [](vthost::StreamFaults& f) {
             f.failSeek = true;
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
        // The stream holds the same good 500 ms record in each case, so the fault alone decides
        // between 500 ms and the 0.25 set above.
        vthost::MemoryStream stream({0x00, 0x00, 0xFA, 0x43});
        c.fault(stream.faults);
        EXPECT_EQ(ec().setComponentState(controller, stream.ibstream()),
                  c.accepted ? Steinberg_kResultOk : Steinberg_kResultFalse);
        EXPECT_EQ(ec().getParamNormalized(controller, kDelayId),
                  c.accepted ? normalizedFromState(500.0f) : 0.25);
    }
    EXPECT_EQ(ec().setComponentState(controller, nullptr), Steinberg_kResultFalse);
    // Relies on the order of the cases: the last one is accepted, so 500 ms is in place and not
    // 0.25. A refused case added at the end would break this.
    EXPECT_EQ(ec().getParamNormalized(controller, kDelayId), normalizedFromState(500.0f))
        << "the last accepted value stays";
}

// What hosts do on loading a project: restore the component, then hand the
// component's saved state to the controller.
TEST_P(ControllerParameters, TakesOverTheStateTheComponentSaves) {
    // Both objects come from the same factory, but the test connects them in no other way: the
    // value reaches the controller only in the stream.
    auto* component = create<Steinberg_Vst_IComponent>(pluginCid(facts()), Steinberg_Vst_IComponent_iid);
    if (!component) GTEST_SKIP() << "the factory makes no component in this build";
    const Steinberg_Vst_IComponentVtbl& co = *component->lpVtbl;
    vthost::DummyContext context;
    ASSERT_EQ(co.initialize(component, context.asInterface()), Steinberg_kResultOk);

    // restored goes in as ms, and normalized is what the controller must read at the end. -5 lands
    // on 0.0, the bottom of the scale; 2000 lands where the table's clamp puts it.
    struct Case {
        float restored;
        double normalized;
    } cases[] = {{500.0f, normalizedFromState(500.0f)},
                 {0.0f, normalizedFromState(0.0f)},
                 {1000.0f, normalizedFromState(1000.0f)},
                 {123.456f, normalizedFromState(123.456f)},
                 {-5.0f, 0.0},
                 {2000.0f, normalizedFromState(2000.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restored);
        // This stream is in the 4-byte form, while getState saves in the table's own form, so the
        // controller may be given a versioned record here.
        vthost::MemoryStream project(floatBytes(c.restored));
        ASSERT_EQ(co.setState(component, project.ibstream()), Steinberg_kResultOk);
        vthost::MemoryStream saved;
        ASSERT_EQ(co.getState(component, saved.ibstream()), Steinberg_kResultOk);
        // Handed over as getState left it, without going back to the start; setComponentState has
        // to do that itself.
        EXPECT_EQ(ec().setComponentState(controller, saved.ibstream()), Steinberg_kResultOk);
        EXPECT_TRUE(sameBits(ec().getParamNormalized(controller, kDelayId), c.normalized));
    }
    // The component belongs to this test and not to the fixture, so it is terminated and released
    // here.
    co.terminate(component);
    co.release(component);
}

VT_INSTANTIATE_FOR_EDITIONS(ControllerParameters);

}  // namespace
