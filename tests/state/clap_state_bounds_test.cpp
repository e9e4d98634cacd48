// The CLAP state load against streams of any length, a stream that never
// ends included: it accepts exactly a record (the table's own, or the 4-byte
// one of earlier releases), asks no call for more than the longest record and
// one byte to see the end, gives up after a bounded number of reads, and asks
// the heap for nothing sized by the stream.
#include <gtest/gtest.h>

#include "state_record.h"

#include <limits>
#include <vector>

#include "clap_plugin_driver.h"
#include "heap_during.h"
#include "table_record.h"

namespace vtstate {
namespace {

using vtclap::recordOf;

struct ClapRow {
    const char* what;
    std::vector<uint8_t> bytes;
    bool endless;     // zeros past the bytes, without end
    int64_t perCall;  // < 0: as much as asked
    bool accepted;
};

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The longest record and one byte more, to see whether the stream ends there.
constexpr uint64_t kLargestAsk = stateRecordMaxSize + 1;
// At most one read per byte up to that one, and one that finds the end.
constexpr int kMostReads = stateRecordMaxSize + 2;

TEST(ClapStateBounds, LoadReadsABoundedAmountOfAnyStream) {
    const std::vector<uint8_t> k500 = recordOf(500), short500 = vttable::shortRecord(500);
    const ClapRow rows[] = {
        {"0 bytes", {}, false, -1, false},
        {"3 bytes", {0x00, 0x00, 0xFA}, false, -1, false},
        {"the 4-byte record", short500, false, -1, true},
        {"the 4-byte record, one at a time", short500, false, 1, true},
        {"5 bytes", short500 + std::vector<uint8_t>{0x00}, false, -1, false},
        {"the table's record", k500, false, -1, true},
        {"the table's record, one at a time", k500, false, 1, true},
        {"the table's record and a byte", k500 + std::vector<uint8_t>{0x00}, false, -1, false},
        {"a record, then never ends", k500, true, -1, false},
        {"never ends, one byte at a time", k500, true, 1, false},
        {"never ends, from the first byte", {}, true, -1, false},
        {"never ends, three bytes at a time", {}, true, 3, false},
    };
    vtclap::ClapPlugin p;
    ASSERT_TRUE(p.ok()) << p.error();
    for (const ClapRow& row : rows) {
        SCOPED_TRACE(row.what);
        p.flushValue(250);
        vtclap::InputStream in(row.bytes);
        in.faults.endless = row.endless;
        in.faults.maxPerCall = row.perCall;
        bool loaded = false;
        const HeapSeen heap = heapDuring([&] { loaded = p.state->load(p.plugin, in.stream()); });
        EXPECT_EQ(loaded, row.accepted);
        EXPECT_EQ(p.value(), row.accepted ? vttable::clampedMs(500) : vttable::storedMs(250));
        EXPECT_LE(in.largestAsk, kLargestAsk);
        EXPECT_LE(in.reads, kMostReads);
        expectNoStreamSizedRequest(heap);
    }
}

}  // namespace
}  // namespace vtstate
