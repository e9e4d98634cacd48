// The parameter exchange seen from inside: this executable compiles the
// VST3 sources itself, with the edition's effect, so the test can hold
// syncLock as a processing pass would and run a block at the very moment a
// real state call holds it (the test build's hook; modules have none).
#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "component/component.h"
#include "module/instances.h"
#include "memory_stream.h"
#include "parameter_changes.h"
#include "process_block.h"
#include "table_record.h"
#include "table_values.h"

extern void (*componentTestStateLockHeld)(pluginInstance*);

namespace {

using vttable::kDelayId;
constexpr int kDelay = delayRowIndex;

double normalizedMs(double ms) { return vttable::normalizedFromMs(ms); }

// One block of an impulse at 1000 Hz, optionally with one point at offset 0;
// returns where the impulse came out, which is the delay in ms.
long blockDelay(pluginInstance* instance, double normalized = -1.0) {
    vthost::ProcessBlock block(1100);
    block.input()[0] = 1.0f;
    vthost::ParameterChanges changes;
    if (normalized >= 0.0) {
        changes.addQueue(kDelayId).addPoint(0, normalized);
        block.setParameterChanges(&changes);
    }
    instance->vtblIAudioProcessor->process(&instance->vtblIAudioProcessor, &block.data);
    for (int i = 0; i < 1100; ++i)
        if (block.output()[i] != 0.0f) return i;
    return -1;
}

class ExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Steinberg_Vst_IComponent* component = pluginCreate();
        ASSERT_NE(component, nullptr);
        plugin = pluginFromIComponent(component);
        ASSERT_EQ(plugin->vtblIComponent->initialize(component, nullptr), Steinberg_kResultOk);
        for (int dir = 0; dir < 2; ++dir)
            plugin->vtblIComponent->activateBus(component, Steinberg_Vst_MediaTypes_kAudio, dir, 0, 1);
        Steinberg_Vst_ProcessSetup setup{0, 0, 4096, 1000.0};
        plugin->vtblIAudioProcessor->setupProcessing(&plugin->vtblIAudioProcessor, &setup);
        ASSERT_EQ(plugin->vtblIComponent->setActive(component, 1), Steinberg_kResultOk);
    }
    void TearDown() override {
        componentTestStateLockHeld = nullptr;
        plugin->vtblIComponent->terminate(&plugin->vtblIComponent);
        plugin->vtblIComponent->release(&plugin->vtblIComponent);
    }

    Steinberg_tresult getState(vthost::MemoryStream& stream) {
        return plugin->vtblIComponent->getState(&plugin->vtblIComponent, stream.ibstream());
    }
    Steinberg_tresult setState(float ms) {
        vthost::MemoryStream stream(vttable::recordWithDelay(ms));
        return plugin->vtblIComponent->setState(&plugin->vtblIComponent, stream.ibstream());
    }

    pluginInstance* plugin = nullptr;
};

// What a block with a point of 250 ms does while a state call holds the lock.
struct HeldBlock {
    static long delay;
    static float values, sync;
    static void run(pluginInstance* instance) {
        delay = blockDelay(instance, normalizedMs(250));
        values = instance->paramValues[kDelay];
        sync = instance->paramValuesSync[kDelay];
    }
};
long HeldBlock::delay = -2;
float HeldBlock::values = -1, HeldBlock::sync = -1;

TEST_F(ExchangeTest, PointDuringGetStateWaitsForTheNextPassThatHoldsTheLock) {
    const float kShort = static_cast<float>(vttable::kDelayMinMs) + 4;
    ASSERT_EQ(blockDelay(plugin, normalizedMs(kShort)), static_cast<long>(kShort));
    componentTestStateLockHeld = HeldBlock::run;
    vthost::MemoryStream stream;
    ASSERT_EQ(getState(stream), Steinberg_kResultOk);
    componentTestStateLockHeld = nullptr;
    // Inside: the host's 250 ms went to paramValues only; the block kept its short delay.
    EXPECT_EQ(HeldBlock::delay, static_cast<long>(kShort));
    EXPECT_EQ(HeldBlock::values, 250.0f);
    EXPECT_EQ(HeldBlock::sync, kShort);
    EXPECT_EQ(stream.bytes, vttable::recordWithDelay(kShort)) << "saved what the exchange held";
    EXPECT_EQ(plugin->synced, 0);
    // The next pass copies the audio side's value over and applies it.
    EXPECT_EQ(blockDelay(plugin), 250);
    EXPECT_EQ(plugin->paramValuesSync[kDelay], 250.0f);
    EXPECT_EQ(plugin->synced, 1);
    EXPECT_EQ(plugin->syncFromState, 0);
}

TEST_F(ExchangeTest, PointDuringSetStateIsOverwrittenByTheState) {
    const float kShort = static_cast<float>(vttable::kDelayMinMs) + 4;
    ASSERT_EQ(blockDelay(plugin, normalizedMs(kShort)), static_cast<long>(kShort));
    componentTestStateLockHeld = HeldBlock::run;
    ASSERT_EQ(setState(500.0f), Steinberg_kResultOk);
    componentTestStateLockHeld = nullptr;
    EXPECT_EQ(HeldBlock::delay, static_cast<long>(kShort));
    EXPECT_EQ(HeldBlock::values, 250.0f);
    EXPECT_EQ(HeldBlock::sync, 500.0f);
    EXPECT_EQ(blockDelay(plugin), 500);
    EXPECT_EQ(plugin->paramValues[kDelay], 500.0f);
    EXPECT_EQ(plugin->synced, 1);
    EXPECT_EQ(plugin->syncFromState, 0);
}

TEST_F(ExchangeTest, PassWithoutTheLockKeepsChangesOnTheAudioSide) {
    // As if a state call held the lock for the whole block.
    ASSERT_TRUE(syncLockTry(&plugin->syncLock));
    plugin->synced = 0;
    // The block runs on with the default it was activated with.
    EXPECT_EQ(blockDelay(plugin, normalizedMs(30)), static_cast<long>(vttable::kDelayDefaultMs));
    EXPECT_EQ(plugin->paramValues[kDelay], 30.0f);
    EXPECT_EQ(plugin->paramValuesSync[kDelay], vttable::kDelayDefaultMs);
    EXPECT_EQ(plugin->syncLock.load(), 1) << "a pass that did not take the lock must not release it";
    syncLockRelease(&plugin->syncLock);
    // A pass with no parameter list at all still reconciles.
    EXPECT_EQ(blockDelay(plugin), 30);
    EXPECT_EQ(plugin->paramValuesSync[kDelay], 30.0f);
    EXPECT_EQ(plugin->synced, 1);
}

TEST_F(ExchangeTest, GetStateWithNothingChangedIsReconciledQuietly) {
    ASSERT_EQ(blockDelay(plugin, normalizedMs(12)), 12);
    vthost::MemoryStream stream;
    ASSERT_EQ(getState(stream), Steinberg_kResultOk);
    EXPECT_EQ(plugin->synced, 0);
    EXPECT_EQ(blockDelay(plugin), 12);
    EXPECT_EQ(plugin->synced, 1);
    EXPECT_EQ(plugin->syncFromState, 0);
    EXPECT_EQ(plugin->paramValues[kDelay], 12.0f);
    EXPECT_EQ(plugin->paramValuesSync[kDelay], 12.0f);
}

TEST_F(ExchangeTest, StateCallsWaitWhileAPassHoldsTheLock) {
    for (int which = 0; which < 2; ++which) {
        ASSERT_TRUE(syncLockTry(&plugin->syncLock));
        std::atomic<bool> done{false};
        Steinberg_tresult result = Steinberg_kNotImplemented;
        std::thread caller([&] {
            vthost::MemoryStream stream;
            result = which == 0 ? getState(stream) : setState(60.0f);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(done.load()) << (which == 0 ? "getState" : "setState") << " went past a held lock";
        syncLockRelease(&plugin->syncLock);
        caller.join();
        EXPECT_EQ(result, Steinberg_kResultOk);
    }
    EXPECT_EQ(blockDelay(plugin), 60);
}

TEST(ExchangeRecord, InterfacesSitOnePointerApartAtTheStart) {
    pluginInstance* instance = pluginFromIComponent(pluginCreate());
    ASSERT_NE(instance, nullptr);
    const char* base = reinterpret_cast<const char*>(instance);
    EXPECT_EQ(reinterpret_cast<const char*>(&instance->vtblIComponent) - base, 0);
    EXPECT_EQ(reinterpret_cast<const char*>(&instance->vtblIAudioProcessor) - base, 8);
    EXPECT_EQ(reinterpret_cast<const char*>(&instance->vtblIProcessContextRequirements) - base, 16);
    EXPECT_EQ(pluginFromIAudioProcessor(&instance->vtblIAudioProcessor), instance);
    EXPECT_EQ(pluginFromIProcessContextRequirements(&instance->vtblIProcessContextRequirements), instance);
    instance->vtblIComponent->release(instance);
}

}  // namespace
