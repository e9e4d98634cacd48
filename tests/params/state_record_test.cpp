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

const parameterDef kDelayOnly[] = {kRows[kDelay]};
const parameterDef kLevelOnly[] = {kRows[kLevel]};
const stateTable kDelayTable{kDelayOnly, 1, 0};
const stateTable kLevelTable{kLevelOnly, 1};
// The one delay row of a plug-in that chose no short record.
const stateTable kDelayVersionedTable{kDelayOnly, 1};

std::vector<uint8_t> encoded(stateTable table, const std::vector<float>& values) {
    std::vector<uint8_t> bytes(static_cast<size_t>(stateRecordSize(table)));
    stateRecordEncode(table, values.data(), bytes.data());
    return bytes;
}

// values, or empty when refused; the output starts as -1 to show what is written.
std::vector<float> decode(stateTable table, const std::vector<uint8_t>& bytes, bool exactSize = true) {
    std::vector<float> values(static_cast<size_t>(table.count), -1.0f);
    if (!stateRecordDecode(table, bytes.data(), static_cast<int64_t>(bytes.size()), exactSize, values.data()))
        return {};
    return values;
}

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
        for (int i = 0; i < c.table.count; ++i) entries.push_back({c.table.rows[i].id, c.values[size_t(i)]});
        const std::vector<uint8_t> bytes = encoded(c.table, c.values);
        EXPECT_EQ(bytes, versionedRecord(entries));
        EXPECT_EQ(decode(c.table, bytes), c.values);
    }
}

TEST(StateRecordTables, RecordsLoadByIdWithDefaultsUnknownIdsSkippedAndNaNRefused) {
    const uint32_t delayId = kRows[kDelay].id, levelId = kRows[kLevel].id;
    const float delayDefault = float(kRows[kDelay].defaultValue),
                levelDefault = float(kRows[kLevel].defaultValue);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        stateTable table;
        std::vector<uint8_t> bytes;
        std::vector<float> expected;  // empty: refused
    };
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
        EXPECT_EQ(decode(c.table, c.bytes), c.expected);
    }
}

TEST(StateRecordTables, ARecordAtTheStartOfLongerDataCounts) {
    std::vector<uint8_t> bytes = recordOf(80.0f, 120.0f);
    const std::vector<float> expected{80.0f, 120.0f};
    bytes.resize(bytes.size() + 5, 0xEE);
    EXPECT_EQ(decode(kTable, bytes, false), expected);
    EXPECT_TRUE(decode(kTable, bytes, true).empty())
        << "exactly sized data holds one record and nothing else";
}

}  // namespace
}  // namespace vttwo
