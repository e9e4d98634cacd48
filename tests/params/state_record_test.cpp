// The state record code with small tables of its own: a table of the one row
// its plug-in chose for the 4-byte record writes the short form, any other
// table the versioned form; every table reads the versioned form by id, and
// the short form only into the row it chose.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "two_table.h"

namespace vttwo {
namespace {

// Each array copies one row out of kRows. It sits at namespace scope because the tables below are
// handed the array itself, so it has to live as long as they do.
const parameterDef kDelayOnly[] = {kRows[kDelay]};
const parameterDef kLevelOnly[] = {kRows[kLevel]};
// The third value is the index, within this table's own rows, of the row chosen for the 4-byte
// record. Here it is 0 whatever kDelay is in kRows.
const stateTable kDelayTable{kDelayOnly, 1, 0};
// With the third value left out, no row is chosen. The tests below expect such a table to write
// the versioned form and to refuse a short record.
const stateTable kLevelTable{kLevelOnly, 1};
// The one delay row of a plug-in that chose no short record.
const stateTable kDelayVersionedTable{kDelayOnly, 1};

// values needs one float per table row, in row order: the encoder gets only a bare pointer and
// takes the count from the table. The buffer is sized by stateRecordSize first, because the
// encoder writes into it without being told its length.
std::vector<uint8_t> encoded(stateTable table, const std::vector<float>& values) {
    std::vector<uint8_t> bytes(static_cast<size_t>(stateRecordSize(table)));
    stateRecordEncode(table, values.data(), bytes.data());
    return bytes;
}

// values, or empty when refused; the output starts as -1 to show what is written.
std::vector<float> decode(stateTable table, const std::vector<uint8_t>& bytes, bool exactSize = true) {
    std::vector<float> values(static_cast<size_t>(table.count), -1.0f);
    // A refusal drops whatever the decoder may have written, so these tests do not show whether a
    // refused record leaves the output untouched. The empty list is an unambiguous sign of refusal
    // because every table here has at least one row.
    if (!stateRecordDecode(table, bytes.data(), static_cast<int64_t>(bytes.size()), exactSize, values.data()))
        return {};
    return values;
}

// Comparing with the handwritten short record pins the byte layout, and the decode then shows that
// the same table takes its own record back. 50.5 has an exact float form, so plain equality holds.
TEST(StateRecordTables, TheChosenRowAloneWritesTheShortForm) {
    struct Case {
        const char* name;
        stateTable table;
    };
    const Case cases[] = {
        {"the delay row", kDelayTable},
        {"any row the plug-in chose, whatever its symbol", stateTable{kLevelOnly, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = encoded(c.table, {50.5f});
        EXPECT_EQ(bytes, shortRecord(50.5f));
        EXPECT_EQ(decode(c.table, bytes), std::vector<float>{50.5f});
    }
}

// The last case holds the same delay row as kDelayTable and differs only in choosing no short
// form. So the choice decides the form, not the row or the row count.
TEST(StateRecordTables, OtherTablesWriteTheVersionedForm) {
    struct Case {
        const char* name;
        stateTable table;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"two rows", kTable, {125.25f, 37.5f}},
        {"no delay row", kLevelTable, {12.5f}},
        {"the delay row alone, no short form chosen", kDelayVersionedTable, {250.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> entries;
        // Entries are built in row order because the byte comparison depends on order: the encoder
        // has to write its rows as the table lists them, though a reader takes them in any order.
        for (int i = 0; i < c.table.count; ++i) entries.push_back({c.table.rows[i].id, c.values[size_t(i)]});
        const std::vector<uint8_t> bytes = encoded(c.table, c.values);
        EXPECT_EQ(bytes, versionedRecord(entries));
        EXPECT_EQ(decode(c.table, bytes), c.values);
    }
}

TEST(StateRecordTables, RecordsLoadByIdWithDefaultsUnknownIdsSkippedAndNaNRefused) {
    const uint32_t delayId = kRows[kDelay].id, levelId = kRows[kLevel].id;
    // The table keeps defaults as doubles while decoded values are floats, so the defaults are
    // narrowed here to compare exactly.
    const float delayDefault = float(kRows[kDelay].defaultValue),
                levelDefault = float(kRows[kLevel].defaultValue);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        stateTable table;
        std::vector<uint8_t> bytes;
        std::vector<float> expected;  // empty: refused
    };
    // In the refused NaN case a valid delay of 40 comes first, so one bad known entry rejects the
    // whole record, not just its row. The oversized record holds only unknown ids with ordinary
    // values, entries that would otherwise be skipped, so its count alone gets it refused.
    const Case cases[] = {
        {"short record, other row at its default", kTable, shortRecord(300.0f), {300.0f, levelDefault}},
        {"entries in another order",
         kTable,
         versionedRecord({{levelId, 150.0f}, {delayId, 20.0f}}),
         {20.0f, 150.0f}},
        {"a row missing keeps its default",
         kTable,
         versionedRecord({{levelId, 150.0f}}),
         {delayDefault, 150.0f}},
        {"an unknown id is skipped",
         kTable,
         versionedRecord({{kUnknownId, 7.0f}, {delayId, 40.0f}}),
         {40.0f, levelDefault}},
        {"a NaN for an unknown id is skipped too",
         kTable,
         versionedRecord({{kUnknownId, nan}}),
         {delayDefault, levelDefault}},
        {"a NaN for a known id is refused", kTable, versionedRecord({{delayId, 40.0f}, {levelId, nan}}), {}},
        {"a versioned record into the delay table",
         kDelayTable,
         versionedRecord({{levelId, 150.0f}, {delayId, 60.0f}}),
         {60.0f}},
        {"a versioned record into a table without delay",
         kLevelTable,
         versionedRecord({{delayId, 60.0f}, {levelId, 150.0f}}),
         {150.0f}},
        {"a short record into a table without delay", kLevelTable, shortRecord(60.0f), {}},
        {"a short record into a delay table that chose none", kDelayVersionedTable, shortRecord(60.0f), {}},
        {"a NaN short record", kTable, shortRecord(nan), {}},
        {"more entries than a record may hold",
         kTable,
         versionedRecord(std::vector<Entry>(stateRecordMaxEntries + 1, Entry{kUnknownId, 1.0f})),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // NaN never equals itself, so it can appear only in the input bytes, never in an expected
        // list. A -1 left in the result would mean a row got neither its value nor its default.
        EXPECT_EQ(decode(c.table, c.bytes), c.expected);
    }
}

// The same bytes are read twice, so only the exactSize argument can change the outcome: false
// ignores the five extra bytes, true refuses them.
TEST(StateRecordTables, ARecordAtTheStartOfLongerDataCounts) {
    std::vector<uint8_t> bytes = recordOf(80.0f, 120.0f);
    const std::vector<float> expected{80.0f, 120.0f};
    bytes.resize(bytes.size() + 5, 0xEE);
    EXPECT_EQ(decode(kTable, bytes, false), expected);
    EXPECT_TRUE(decode(kTable, bytes, true).empty())
        << "exactly sized data holds one record and nothing else";
}

// A table of each kind, written by hand: a record keeps plain values, and
// reading one puts each on its row's kind: whole numbers, switches and list
// indexes rounded (halves away from zero) and clamped, stepped floats on a
// step, continuous floats (log ones too) clamped only.
const parameterDef kKindRows[] = {
    {0x20000001, "cutoff", "Cutoff", "Hz", 20.0, 20000.0, 1000.0, parameterMapping::logarithmic,
     parameterText::decimals, "", parameterType::floating},
    {0x20000002, "shift", "Shift", "", -5.0, 5.0, 2.0, parameterMapping::linear, parameterText::decimals, "",
     parameterType::integer, 0, 0, nullptr, 0, 0},
    {0x20000003, "bypass", "Bypass", "", 0.0, 1.0, 0.0, parameterMapping::linear, parameterText::labels, "",
     parameterType::boolean, 0, parameterIsBypass, "Off\0On", 2},
    {0x20000004, "routing", "Routing", "", 0.0, 2.0, 1.0, parameterMapping::linear, parameterText::labels, "",
     parameterType::enumeration, 0, 0, "Normal\0Swap\0Mono", 3},
    {0x20000005, "trim", "Trim", "dB", -12.0, 12.0, 0.0, parameterMapping::linear, parameterText::decimals, "",
     parameterType::floating, 0.5, parameterIsHidden},
    {0x20000006, "peak", "Peak", "", 0.0, 2.0, 0.0, parameterMapping::linear, parameterText::decimals, "",
     parameterType::floating, 0, parameterIsReadOnly},
};
// The count must match kKindRows, and every case below needs that many stored values, since the
// loop indexes them by it. The flags do not affect loading: the read-only peak still reads back
// 1.25.
const stateTable kKinds{kKindRows, 6};

TEST(StateRecordTables, ValuesReadBackToTheirRowsKind) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<float> stored, read;  // read empty: refused
    } cases[] = {
        {"values of each kind, as written", {440.0f, -3.0f, 1.0f, 2.0f, -6.5f, 1.25f},
         {440.0f, -3.0f, 1.0f, 2.0f, -6.5f, 1.25f}},
        {"between steps: rounded", {440.25f, 2.4f, 0.6f, 0.5f, 0.7f, 0.333f},
         {440.25f, 2.0f, 1.0f, 1.0f, 0.5f, 0.333f}},
        {"halves away from zero", {1000.0f, -2.5f, 0.5f, 1.5f, -0.25f, 0.0f},
         {1000.0f, -3.0f, 1.0f, 2.0f, -0.5f, 0.0f}},
        {"below the ranges: the minimums", {1.0f, -9.0f, -1.0f, -1.0f, -30.0f, -1.0f},
         {20.0f, -5.0f, 0.0f, 0.0f, -12.0f, 0.0f}},
        {"above the ranges: the maximums, a list's last label", {1e6f, 7.0f, 3.0f, 7.0f, 13.0f, 5.0f},
         {20000.0f, 5.0f, 1.0f, 2.0f, 12.0f, 2.0f}},
        {"infinities", {-inf, inf, inf, -inf, inf, -inf}, {20.0f, 5.0f, 1.0f, 0.0f, 12.0f, 0.0f}},
        {"a NaN of any kind", {440.0f, 0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> entries;
        // The record is built by hand rather than with the encoder, so raw values such as 2.4 for
        // an integer row reach the decoder unchanged.
        for (int i = 0; i < kKinds.count; ++i) entries.push_back({kKindRows[i].id, c.stored[size_t(i)]});
        EXPECT_EQ(decode(kKinds, versionedRecord(entries)), c.read);
    }
    // A record that leaves rows out: their defaults; one row alone in the short form.
    EXPECT_EQ(decode(kKinds, versionedRecord({{kKindRows[3].id, 1.6f}})),
              (std::vector<float>{1000.0f, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f}));
    // The enumeration row is chosen for the short form here, to show that rounding and clamping
    // apply to that form too.
    const parameterDef listOnly[] = {kKindRows[3]};
    // 5 lies past the last index and clamps to 2.
    EXPECT_EQ(decode(stateTable{listOnly, 1, 0}, shortRecord(5.0f)), std::vector<float>{2.0f});
    // 0.4 rounds to 0, which differs from the row's default of 1, so the result must come from the
    // record.
    EXPECT_EQ(decode(stateTable{listOnly, 1, 0}, shortRecord(0.4f)), std::vector<float>{0.0f});
}

}  // namespace
}  // namespace vttwo
