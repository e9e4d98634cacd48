// How much of a host stream the VST3 state loads read, and what memory they
// take, for streams that claim lengths up to 2^40 bytes: streams that deliver
// all they claim, streams that hold less or more than they claim. The
// component's setState and the controller's setComponentState of both
// editions each accept and refuse as their record rules say, read nothing
// for a length the rule refuses and at most the record's bytes otherwise
// (4, or a versioned record's size), and ask the heap for nothing the
// stream's length could size.
#include <gtest/gtest.h>
#include <string.h>

#include <cmath>
#include <limits>
#include <vector>

#include "component_fixture.h"
#include "heap_during.h"
#include "memory_stream.h"
#include "module_loader.h"
#include "table_record.h"

namespace vtstate {
namespace {

using vttable::shortRecord;

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr int64_t kHeld = -1;  // the stream claims what it holds
constexpr int64_t k2p31 = int64_t(1) << 31;
constexpr int64_t k2p40 = int64_t(1) << 40;

struct Row {
    const char* what;
    std::vector<uint8_t> held;
    int64_t claimed;                    // the length seek and tell report
    bool delivers;                      // reads give zeros past the held bytes, up to the claim
    bool component;                     // setState accepts
    bool controller;                    // setComponentState accepts
    int componentAsks, controllerAsks;  // bytes asked of the stream, all reads together
    int64_t failsAt = -1;               // >= 0: no read gets past this byte
};

const std::vector<uint8_t> k500 = shortRecord(500),
                           kNaN = shortRecord(std::numeric_limits<float>::quiet_NaN());
// The versioned form of the same: every row, the delay at 500 ms.
const std::vector<uint8_t> kVersioned500 = [] {
    std::vector<float> values = vttable::defaults();
    values[delayRowIndex] = 500;
    return vttable::versionedRecord(vttable::entriesOf(values));
}();
const int kVersionedSize = static_cast<int>(kVersioned500.size());

const Row kRows[] = {
    {"0 bytes", {}, kHeld, false, false, false, 0, 0},
    {"3 bytes", {0x00, 0x00, 0xFA}, kHeld, false, false, false, 0, 0},
    {"4 bytes", k500, kHeld, false, true, true, 4, 4},
    {"5 bytes", k500 + std::vector<uint8_t>{0x00}, kHeld, false, false, true, 0, 4},
    {"2^31 bytes", k500, k2p31, true, false, true, 0, 4},
    {"2^40 bytes", k500, k2p40, true, false, true, 0, 4},
    {"2^40 bytes, a NaN first", kNaN, k2p40, true, false, false, 0, 4},
    {"claims 5, holds 4", k500, 5, false, false, true, 0, 4},
    {"claims 2^31, holds 4", k500, k2p31, false, false, true, 0, 4},
    {"claims 2^40, holds 4", k500, k2p40, false, false, true, 0, 4},
    {"claims 2^40, holds 2", {0x00, 0x00}, k2p40, false, false, false, 0, 4},
    {"claims 4, holds 3", {0x00, 0x00, 0xFA}, 4, false, false, false, 4, 4},
    {"claims 4, holds 8", k500 + shortRecord(7), 4, false, true, true, 4, 4},
    {"claims 3, holds 4", k500, 3, false, false, false, 0, 0},
    // Only the record's bytes are read: what the stream would do later
    // does not count.
    {"8 bytes, reads fail from byte 6", k500 + shortRecord(7), kHeld, false, false, true, 0, 4, 6},
    // The versioned record is read whole by both, and by the controller
    // from a longer stream too; nothing past it.
    {"versioned", kVersioned500, kHeld, false, true, true, kVersionedSize, kVersionedSize},
    {"versioned and 1 byte more", kVersioned500 + std::vector<uint8_t>{0x00}, kHeld, false, false, true, 0,
     kVersionedSize},
    {"versioned, 2^40 bytes", kVersioned500, k2p40, true, false, true, 0, kVersionedSize},
    {"versioned, claims 2^40, holds its header",
     std::vector<uint8_t>(kVersioned500.begin(), kVersioned500.begin() + 12), k2p40, false, false, false, 0,
     kVersionedSize},
};

// Every stream stands past its start when handed over: the value 500 is
// only read from byte 0.
constexpr int64_t kStart = 2;

void prepare(vthost::MemoryStream& stream, const Row& row) {
    stream.faults.reportedLength = row.claimed;
    stream.faults.zerosUpToReportedLength = row.delivers;
    stream.faults.failReadAt = row.failsAt;
}

int64_t bytesAsked(const vthost::MemoryStream& stream) {
    int64_t asked = 0;
    for (int32_t n : stream.calls.readSizes) asked += n;
    return asked;
}

class StateBounds : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        plugin = std::make_unique<vtcomponent::Component>(GetParam());
        ASSERT_TRUE(plugin->ok()) << plugin->error();
        ASSERT_EQ(plugin->initialize(), Steinberg_kResultOk);
        module = std::make_unique<vthost::LoadedModule>(vthost::bundlePath(GetParam()), true);
        ASSERT_TRUE(module->ok()) << module->error();
        char cid[16];
        ASSERT_EQ(plugin->c().getControllerClassId(plugin->component, cid), Steinberg_kResultOk);
        Steinberg_IPluginFactory3* factory = module->factory();
        void* obj = nullptr;
        ASSERT_EQ(factory->lpVtbl->createInstance(factory, cid, Steinberg_Vst_IEditController_iid, &obj),
                  Steinberg_kResultOk);
        controller = static_cast<Steinberg_Vst_IEditController*>(obj);
        ASSERT_EQ(ec().initialize(controller, nullptr), Steinberg_kResultOk);
    }
    void TearDown() override {
        if (!controller) return;
        ec().terminate(controller);
        ec().release(controller);
    }
    const Steinberg_Vst_IEditControllerVtbl& ec() const { return *controller->lpVtbl; }

    std::unique_ptr<vtcomponent::Component> plugin;
    std::unique_ptr<vthost::LoadedModule> module;
    Steinberg_Vst_IEditController* controller = nullptr;
};

TEST_P(StateBounds, ComponentReadsTheRecordOnlyWhenTheLengthIsFour) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(plugin->restoreState(250), Steinberg_kResultOk);
        vthost::MemoryStream stream(row.held, kStart);
        prepare(stream, row);
        Steinberg_tresult result = Steinberg_kNotImplemented;
        expectNoStreamSizedRequest(
            heapDuring([&] { result = plugin->c().setState(plugin->component, stream.ibstream()); }));
        EXPECT_EQ(result, row.component ? Steinberg_kResultOk : Steinberg_kResultFalse);
        EXPECT_EQ(plugin->savedState(), vttable::recordWithDelay(row.component ? 500 : 250));
        EXPECT_EQ(bytesAsked(stream), row.componentAsks);
        EXPECT_LE(stream.calls.reads, 1) << "a short read is not retried";
    }
}

TEST_P(StateBounds, ControllerReadsTheFirstFourBytesOfALongerStream) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // 250 ms before, the record's 500 ms after, in the table's mapping.
        const double before = vtcomponent::normalizedMs(250), after = vtcomponent::normalizedMs(500);
        ASSERT_EQ(ec().setParamNormalized(controller, vtcomponent::kDelayId, before), Steinberg_kResultOk);
        vthost::MemoryStream stream(row.held, kStart);
        prepare(stream, row);
        Steinberg_tresult result = Steinberg_kNotImplemented;
        expectNoStreamSizedRequest(
            heapDuring([&] { result = ec().setComponentState(controller, stream.ibstream()); }));
        EXPECT_EQ(result, row.controller ? Steinberg_kResultOk : Steinberg_kResultFalse);
        EXPECT_EQ(ec().getParamNormalized(controller, vtcomponent::kDelayId),
                  row.controller ? after : before);
        EXPECT_EQ(bytesAsked(stream), row.controllerAsks);
        // In steps for a versioned record: its marker, its header, its values.
        const bool versioned = row.held.size() >= 4 && stateRecordStartsVersioned(row.held.data());
        EXPECT_LE(stream.calls.reads, versioned ? 3 : 1) << "a short read is not retried";
    }
}

TEST_P(StateBounds, TheHeapIsWatched) {
#ifndef VT_HEAP_COUNTED
    GTEST_SKIP() << "no heap counter in this build: the heap checks above were left out";
#else
    // The watch sees the loaded module's requests and their sizes.
    void* (*volatile allocate)(size_t) = malloc;
    void (*volatile release)(void*) = free;
    const HeapSeen seen = heapDuring([&] { release(allocate(k2p31 >> 10)); });
    EXPECT_EQ(seen.largest, static_cast<size_t>(k2p31 >> 10));
    const HeapSeen activation = heapDuring([&] {
        ASSERT_EQ(plugin->setup(48000), Steinberg_kResultOk);
        ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    });
    EXPECT_GE(activation.largest, 48000 * sizeof(float)) << "the delay memory of a second";
    ASSERT_EQ(plugin->setActive(0), Steinberg_kResultOk);
#endif
}

INSTANTIATE_TEST_SUITE_P(Editions, StateBounds, ::testing::ValuesIn(vtcomponent::kBundles),
                         vtcomponent::bundleTestName);

}  // namespace
}  // namespace vtstate
