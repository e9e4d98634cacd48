// The two-parameter VST3 edition through its factory: both records as the
// table has them, automation of each taken up at the block, and the state
// record of both rows through the component and the controller.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "component_fixture.h"
#include "host_context.h"
#include "memory_stream.h"
#include "two_table.h"

namespace vttwo {
namespace {

using vtcomponent::Component;

// At 8 kHz, 1 ms is exactly 8 samples in single precision (at 48 kHz the
// product 48000 × 0.001f leaves a fraction).
constexpr double kRate = 8000.0;

// Widens char by char with no decoding, so the text must be plain ASCII.
std::u16string utf16(const char* text) { return std::u16string(text, text + strlen(text)); }

// One component, started, and the controller its class id names.
class TwoVst3 : public ::testing::Test {
  protected:
    // The order matters: the controller's class id is asked of the running component, and only
    // then can the factory create the controller. A failed ASSERT leaves SetUp early and the test
    // body is not run, but TearDown still is.
    void SetUp() override {
        plugin = std::make_unique<Component>(kVst3Bundle);
        ASSERT_TRUE(plugin->ok()) << plugin->error();
        ASSERT_TRUE(plugin->start(kRate));
        Steinberg_TUID cid;
        ASSERT_EQ(plugin->c().getControllerClassId(plugin->component, cid), Steinberg_kResultOk);
        // The controller comes from a load of its own, apart from the one inside Component. The
        // two objects are not connected to each other, so the tests pass state to each of them
        // separately, as a host would.
        module = std::make_unique<vthost::LoadedModule>(vthost::bundlePath(kVst3Bundle), true);
        Steinberg_IPluginFactory3* factory = module->factory();
        ASSERT_NE(factory, nullptr);
        void* obj = nullptr;
        ASSERT_EQ(factory->lpVtbl->createInstance(factory, cid, Steinberg_Vst_IEditController_iid, &obj),
                  Steinberg_kResultOk);
        controller = static_cast<Steinberg_Vst_IEditController*>(obj);
    }
    void TearDown() override {
        // The pointer is still null when SetUp stopped before creating the controller.
        if (controller) controller->lpVtbl->release(controller);
    }
    const Steinberg_Vst_IEditControllerVtbl& ec() const { return *controller->lpVtbl; }

    // Each call reads from a new stream, so the same bytes can be given to several objects. The
    // result is handed back unchecked because some tests expect a refusal.
    Steinberg_tresult setState(Component& c, const std::vector<uint8_t>& bytes) {
        vthost::MemoryStream stream(bytes);
        return c.c().setState(c.component, stream.ibstream());
    }
    Steinberg_tresult setComponentState(const std::vector<uint8_t>& bytes) {
        vthost::MemoryStream stream(bytes);
        return ec().setComponentState(controller, stream.ibstream());
    }
    // An impulse at sample 0 of a block of n, with the changes given.
    static std::vector<float> impulse(Component& c, int n, vthost::ParameterChanges* changes = nullptr) {
        // n must be at least 1. One run shows both rows at once: the position of the peak in the
        // output gives the delay, its height gives the level.
        std::vector<float> input(static_cast<size_t>(n), 0.0f);
        input[0] = 1.0f;
        return c.run(input, changes);
    }

    std::unique_ptr<Component> plugin;
    std::unique_ptr<vthost::LoadedModule> module;  // the controller's, released before it closes
    Steinberg_Vst_IEditController* controller = nullptr;
};

TEST_F(TwoVst3, ListsBothParametersAsTheTableHasThem) {
    ASSERT_EQ(ec().getParameterCount(controller), kRowCount);
    for (int i = 0; i < kRowCount; ++i) {
        const parameterDef& row = kRows[i];
        SCOPED_TRACE(row.name);
        Steinberg_Vst_ParameterInfo info;
        // Filling the struct with a non-zero pattern keeps a field the controller forgot to write
        // from passing as a zero, such as stepCount or the end of a string.
        memset(&info, 0xCC, sizeof info);
        ASSERT_EQ(ec().getParameterInfo(controller, i, &info), Steinberg_kResultOk);
        EXPECT_EQ(info.id, row.id);
        EXPECT_EQ(std::u16string(info.title), utf16(row.name));
        EXPECT_EQ(std::u16string(info.units), utf16(row.unit));
        EXPECT_EQ(info.stepCount, 0);
        EXPECT_EQ(info.defaultNormalizedValue, normalized(i, row.defaultValue));
        EXPECT_EQ(info.flags, Steinberg_Vst_ParameterInfo_ParameterFlags_kCanAutomate);
        // The mapping is linear, so a quarter of the normalized range is a quarter of the way from
        // minimum to maximum.
        EXPECT_EQ(ec().normalizedParamToPlain(controller, row.id, 0.25),
                  row.minimum + (row.maximum - row.minimum) / 4);
        EXPECT_EQ(ec().getParamNormalized(controller, row.id), normalized(i, row.defaultValue))
            << "the controller starts at the default, as the component does";

        // The text rule: two decimals of the plain value, read back.
        Steinberg_Vst_String128 text;
        ASSERT_EQ(ec().getParamStringByValue(controller, row.id, 0.375, text), Steinberg_kResultOk);
        char expected[32];
        // The plain value at 0.375 must be exact at two decimals, or reading the text back would
        // miss 0.375. With a range of 0 to 200, for example, it would be 75.00.
        snprintf(expected, sizeof expected, "%.2f", row.minimum + (row.maximum - row.minimum) * 0.375);
        EXPECT_EQ(std::u16string(text), utf16(expected));
        double back = -1;
        ASSERT_EQ(ec().getParamValueByString(controller, row.id, text, &back), Steinberg_kResultOk);
        // The value went through text and a division by the range, so a few units in the last
        // place are allowed.
        EXPECT_DOUBLE_EQ(back, 0.375);
    }
    Steinberg_Vst_ParameterInfo info;
    // The first index past the last row is answered with false.
    EXPECT_EQ(ec().getParameterInfo(controller, kRowCount, &info), Steinberg_kResultFalse);

    // initialize starts every row at its default again.
    ASSERT_EQ(ec().setParamNormalized(controller, kRows[kLevel].id, 1.0), Steinberg_kResultOk);
    vthost::DummyContext context;
    ASSERT_EQ(ec().initialize(controller, context.asInterface()), Steinberg_kResultOk);
    for (int i = 0; i < kRowCount; ++i)
        EXPECT_EQ(ec().getParamNormalized(controller, kRows[i].id), normalized(i, kRows[i].defaultValue));
    // Ends the initialize above while its context is still alive.
    ec().terminate(controller);
}

// A point at offset 0 applies to the block it comes with; a later point
// applies from the next block: the component takes values at the block.
TEST_F(TwoVst3, AutomationOfEachRowReachesTheEffectAtTheBlock) {
    struct Case {
        int row;
        double plain;
        int peakAt;  // where the impulse comes out with the value in effect
        float peak;
    };
    const Case cases[] = {
        {kDelay, 1.0, 8, kDefaultGain},  // 1 ms, at the default level
        {kLevel, 50.0, 0, 0.5f},
        {kLevel, 175.0, 0, 1.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kRows[c.row].name) + " " + std::to_string(c.plain));
        Component fresh(kVst3Bundle);
        ASSERT_TRUE(fresh.ok() && fresh.start(kRate));
        std::vector<float> want(128, 0.0f);
        want[size_t(c.peakAt)] = c.peak;

        vthost::ParameterChanges now;
        now.addQueue(kRows[c.row].id).addPoint(0, normalized(c.row, c.plain));
        EXPECT_EQ(impulse(fresh, 128, &now), want) << "a point at offset 0 sets this block";

        Component later(kVst3Bundle);
        ASSERT_TRUE(later.ok() && later.start(kRate));
        std::vector<float> unchanged(128, 0.0f);
        unchanged[0] = kDefaultGain;
        vthost::ParameterChanges inBlock;
        inBlock.addQueue(kRows[c.row].id).addPoint(64, normalized(c.row, c.plain));
        EXPECT_EQ(impulse(later, 128, &inBlock), unchanged) << "a point inside the block waits for the next";
        EXPECT_EQ(impulse(later, 128), want);
    }
}

TEST_F(TwoVst3, StateOfBothRowsRoundTripsInTheSameAndAFreshInstance) {
    // Both values are exact in single precision, so the conversion to float loses nothing and the
    // saved record can be compared byte for byte.
    const double delayMs = 1.0, level = 37.5;
    vthost::ParameterChanges changes;
    changes.addQueue(kRows[kDelay].id).addPoint(0, normalized(kDelay, delayMs));
    changes.addQueue(kRows[kLevel].id).addPoint(0, normalized(kLevel, level));
    // Runs only to deliver the changes, since parameter values reach the component along with a
    // block. The output is not looked at.
    impulse(*plugin, 16, &changes);
    const std::vector<uint8_t> saved = plugin->savedState();
    ASSERT_EQ(saved, recordOf(float(delayMs), float(level)));

    // The same instance: another record, then the saved one back.
    ASSERT_EQ(setState(*plugin, recordOf(500.0f, 150.0f)), Steinberg_kResultOk);
    // Saving straight after loading, with no block in between, must already give the new values.
    EXPECT_EQ(plugin->savedState(), recordOf(500.0f, 150.0f));
    ASSERT_EQ(setState(*plugin, saved), Steinberg_kResultOk);
    EXPECT_EQ(plugin->savedState(), saved);

    // A fresh instance plays with both values and saves them again.
    Component fresh(kVst3Bundle);
    ASSERT_TRUE(fresh.ok() && fresh.start(kRate));
    ASSERT_EQ(setState(fresh, saved), Steinberg_kResultOk);
    EXPECT_EQ(fresh.savedState(), saved);
    std::vector<float> want(64, 0.0f);
    // Both rows are at work here: 1 ms puts the impulse at sample 8, and 37.5 / 100 makes it 0.375
    // high.
    want[8] = float(level) / 100.0f;
    EXPECT_EQ(impulse(fresh, 64), want);

    // The controller shows both.
    ASSERT_EQ(setComponentState(saved), Steinberg_kResultOk);
    // Up to here the controller has seen none of these values. Automation and setState went to the
    // component, so what it shows now can only come from the record.
    EXPECT_EQ(ec().getParamNormalized(controller, kRows[kDelay].id), normalized(kDelay, delayMs));
    EXPECT_EQ(ec().getParamNormalized(controller, kRows[kLevel].id), normalized(kLevel, level));
}

TEST_F(TwoVst3, RecordsOfOtherTablesLoadByIdAndANaNIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float levelDefault = float(kRows[kLevel].defaultValue);
    const float delayDefault = float(kRows[kDelay].defaultValue);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        float delay, level;  // as loaded
    };
    // In the NaN case the delay entry comes first and is valid. A decoder that stored values as it
    // read them would leave 10 behind, so the case shows that a record is taken whole or not at
    // all.
    const Case cases[] = {
        {"the shipped 4-byte record", shortRecord(250.0f), true, 250.0f, levelDefault},
        {"an unknown id", versionedRecord({{kUnknownId, 3.0f}, {kRows[kLevel].id, 60.0f}}), true,
         delayDefault, 60.0f},
        {"a NaN for a known id", versionedRecord({{kRows[kDelay].id, 10.0f}, {kRows[kLevel].id, nan}}), false,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Component fresh(kVst3Bundle);
        ASSERT_TRUE(fresh.ok() && fresh.start(kRate));
        // Component and controller both start from values that occur in none of the records, so a
        // row overwritten by a refused record is noticed, and so is a missing row that kept its
        // old value instead of its default.
        const std::vector<uint8_t> before = recordOf(700.0f, 20.0f);
        ASSERT_EQ(setState(fresh, before), Steinberg_kResultOk);
        ASSERT_EQ(setComponentState(before), Steinberg_kResultOk);
        const std::vector<uint8_t> expected = c.loads ? recordOf(c.delay, c.level) : before;

        // Only success or failure is compared, so a refusal may carry any other result code.
        EXPECT_EQ(setState(fresh, c.bytes) == Steinberg_kResultOk, c.loads);
        EXPECT_EQ(fresh.savedState(), expected);
        EXPECT_EQ(setComponentState(c.bytes) == Steinberg_kResultOk, c.loads);
        // The values are read from the expected record because the case's own delay and level are
        // mere fillers when it is refused. The controller must then still show 700 and 20.
        const std::vector<float> shown = decoded(expected);
        EXPECT_EQ(ec().getParamNormalized(controller, kRows[kDelay].id), normalized(kDelay, shown[kDelay]));
        EXPECT_EQ(ec().getParamNormalized(controller, kRows[kLevel].id), normalized(kLevel, shown[kLevel]));
    }
}

}  // namespace
}  // namespace vttwo
