// The controller as an object: both faces answer queries alike and share one
// count, initialize and terminate, the calls it does not offer, and the
// reference it keeps on the host's component handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component_handler.h"
#include "controller_fixture.h"
#include "host_context.h"
#include "memory_stream.h"

namespace {

using ControllerObject = ControllerTest;

// The cast from void* is unchecked: face has to be the pointer that midiFace returned. The
// controller's own pointer leads to the other function table.
const Steinberg_Vst_IMidiMappingVtbl& mm(void* face) {
    return *static_cast<Steinberg_Vst_IMidiMapping*>(face)->lpVtbl;
}

// The IMidiMapping face, with one reference of its own.
void* midiFace(Steinberg_Vst_IEditController* controller) {
    void* face = nullptr;
    // queryInterface adds the reference, so each caller has to release the face once. EXPECT is
    // used because ASSERT needs a function returning void.
    EXPECT_EQ(controller->lpVtbl->queryInterface(controller, Steinberg_Vst_IMidiMapping_iid, &face),
              Steinberg_kResultOk);
    return face;
}

TEST_P(ControllerObject, BothFacesAnswerEveryQueryAlike) {
    void* midi = midiFace(controller);
    ASSERT_NE(midi, nullptr);
    ASSERT_NE(midi, static_cast<void*>(controller));
    // One reference from the factory and one from midiFace; the counts of 3 and 2 below build on
    // this 2.
    ASSERT_EQ(refCount(), 2u);

    struct Face {
        const char* name;
        void* face;
        // Each face is queried through its own function table with its own address, as the two
        // tables' functions expect different pointers for the same object.
        Steinberg_tresult (*query)(void*, const Steinberg_TUID, void**);
    } faces[] = {
        {"IEditController", controller, ec().queryInterface},
        {"IMidiMapping", midi, mm(midi).queryInterface},
    };
    struct Offered {
        const char* name;
        const char* iid;
        // The answer depends on the interface asked for and not on the face asked: FUnknown has to
        // give the same pointer from both, since callers compare it to tell whether two interfaces
        // belong to one object.
        void* expected;
    } offered[] = {
        {"FUnknown", Steinberg_FUnknown_iid, controller},
        {"IPluginBase", Steinberg_IPluginBase_iid, controller},
        {"IEditController", Steinberg_Vst_IEditController_iid, controller},
        {"IMidiMapping", Steinberg_Vst_IMidiMapping_iid, midi},
    };
    struct Refused {
        const char* name;
        const char* iid;
    } refused[] = {
        {"IComponent", Steinberg_Vst_IComponent_iid},
        {"IAudioProcessor", Steinberg_Vst_IAudioProcessor_iid},
        {"IProcessContextRequirements", Steinberg_Vst_IProcessContextRequirements_iid},
        {"IComponentHandler", Steinberg_Vst_IComponentHandler_iid},
        {"IPluginFactory", Steinberg_IPluginFactory_iid},
        {"IBStream", Steinberg_IBStream_iid},
    };

    for (const Face& f : faces) {
        for (const Offered& o : offered) {
            SCOPED_TRACE(std::string(f.name) + " asked for " + o.name);
            void* obj = nullptr;
            EXPECT_EQ(f.query(f.face, o.iid, &obj), Steinberg_kResultOk);
            EXPECT_EQ(obj, o.expected);
            EXPECT_EQ(refCount(), 3u);
            // The reference goes back through the face that was handed out.
            auto* handedOut = static_cast<Steinberg_FUnknown*>(obj);
            // Each interface's table opens with the three FUnknown functions, so release can be
            // reached through an FUnknown pointer whichever face came back.
            EXPECT_EQ(handedOut->lpVtbl->release(handedOut), 2u);
        }
        for (const Refused& r : refused) {
            SCOPED_TRACE(std::string(f.name) + " asked for " + r.name);
            // A non-null start value shows that a refusal writes null and does not just leave the
            // pointer alone.
            void* obj = reinterpret_cast<void*>(0x1);
            EXPECT_EQ(f.query(f.face, r.iid, &obj), Steinberg_kNoInterface);
            EXPECT_EQ(obj, nullptr);
            EXPECT_EQ(refCount(), 2u);
        }
    }
    // Gives back midiFace's reference; the one left belongs to the fixture, whose TearDown
    // releases it.
    EXPECT_EQ(mm(midi).release(midi), 1u);
}

TEST_P(ControllerObject, CountIsSharedAndTheLastReleaseThroughEitherFaceFrees) {
    void* midi = midiFace(controller);  // 2
    EXPECT_EQ(ec().addRef(controller), 3u);
    EXPECT_EQ(mm(midi).addRef(midi), 4u);
    EXPECT_EQ(ec().release(controller), 3u);
    // The references taken through IEditController are used up here: its two releases match the
    // factory's reference and the addRef above. The object lives on through midi alone.
    EXPECT_EQ(ec().release(controller), 2u);
    EXPECT_EQ(mm(midi).release(midi), 1u);
    EXPECT_EQ(mm(midi).release(midi), 0u);  // freed; the sanitizer build sees any use after this
    // Without this TearDown would release the freed object.
    controller = nullptr;
}

// Every row reads its default.
::testing::AssertionResult atDefaults(Steinberg_Vst_IEditController* controller) {
    for (const parameterDef& row : dataParameters) {
        const double value = controller->lpVtbl->getParamNormalized(controller, row.id);
        // The comparison is exact, so the controller has to reach the very double that the table's
        // mapping gives for the row's default.
        if (value != parameterNormalizedFromPlain(row, row.defaultValue))
            return ::testing::AssertionFailure() << row.symbol << " reads " << value;
    }
    return ::testing::AssertionSuccess();
}

TEST_P(ControllerObject, InitializeOnceUntilTerminateWhichKeepsTheValue) {
    vthost::DummyContext context;
    EXPECT_EQ(ec().initialize(controller, context.asInterface()), Steinberg_kResultOk);
    EXPECT_TRUE(atDefaults(controller));
    // 0.5 is the value to follow through the refused initialize and through terminate; the next
    // accepted initialize has to replace it with the default.
    ASSERT_EQ(ec().setParamNormalized(controller, kDelayId, 0.5), Steinberg_kResultOk);

    EXPECT_EQ(ec().initialize(controller, context.asInterface()), Steinberg_kResultFalse);
    EXPECT_EQ(ec().getParamNormalized(controller, kDelayId), 0.5) << "a refused initialize changes nothing";

    EXPECT_EQ(ec().terminate(controller), Steinberg_kResultOk);
    EXPECT_EQ(ec().getParamNormalized(controller, kDelayId), 0.5);
    EXPECT_EQ(ec().initialize(controller, context.asInterface()), Steinberg_kResultOk);
    EXPECT_TRUE(atDefaults(controller));
    EXPECT_EQ(ec().terminate(controller), Steinberg_kResultOk);

    // The context is kept, never called, and holds no reference of ours.
    EXPECT_EQ(context.totalCalls(), 0);
    EXPECT_EQ(context.refCount, 1u);
}

TEST_P(ControllerObject, InitializeWithNullContextLeavesItUninitialized) {
    vthost::DummyContext context;
    EXPECT_EQ(ec().initialize(controller, nullptr), Steinberg_kResultOk);
    // Accepted although one initialize has already returned kResultOk: a null context does not
    // count as initialized. Only after a real one is a further call refused.
    EXPECT_EQ(ec().initialize(controller, context.asInterface()), Steinberg_kResultOk);
    EXPECT_EQ(ec().initialize(controller, context.asInterface()), Steinberg_kResultFalse);
    ec().terminate(controller);
}

// The parameter functions answer before initialize too. A record freed with
// a value in it is what the heap most likely hands the next controller.
TEST_P(ControllerObject, ValueReadsTheDefaultBeforeInitialize) {
    for (const parameterDef& row : dataParameters)
        ASSERT_EQ(ec().setParamNormalized(controller, row.id, 0.75), Steinberg_kResultOk);
    // Frees the old record before the new one is made, the order that lets the heap hand out the
    // same memory. TearDown then releases the new controller.
    ec().release(controller);
    controller = create(controllerCid(facts()), Steinberg_Vst_IEditController_iid);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(atDefaults(controller));
}

TEST_P(ControllerObject, OffersNoStateNoViewNoMidiAssignment) {
    // The bytes are a usable 500 ms record, so kNotImplemented cannot be put down to bad content.
    vthost::MemoryStream stream({0x00, 0x00, 0xFA, 0x43});
    EXPECT_EQ(ec().setState(controller, stream.ibstream()), Steinberg_kNotImplemented);
    EXPECT_EQ(ec().getState(controller, stream.ibstream()), Steinberg_kNotImplemented);
    EXPECT_EQ(stream.calls.reads + stream.calls.writes + stream.calls.seeks + stream.calls.tells, 0);
    EXPECT_EQ(ec().getParamNormalized(controller, kDelayId), vttable::kDelayDefaultNormalized);

    for (const char* name : {"editor", "", "anything"})
        EXPECT_EQ(ec().createView(controller, name), nullptr) << name;

    void* midi = midiFace(controller);
    // Besides controller numbers in the MIDI range 0 to 127 the list holds a negative and a higher
    // one; the answer has to be the same for them all.
    struct Assignment {
        Steinberg_int32 bus;
        Steinberg_int16 channel;
        Steinberg_Vst_CtrlNumber number;
    } assignments[] = {{0, 0, 0}, {0, 0, 1}, {0, 15, 127}, {1, 3, 7}, {-1, -1, -1}, {0, 0, 129}};
    for (const Assignment& a : assignments) {
        // A mark that has to survive: the refusal leaves the host's id unwritten.
        Steinberg_Vst_ParamID id = 0xDEADBEEF;
        EXPECT_EQ(mm(midi).getMidiControllerAssignment(midi, a.bus, a.channel, a.number, &id),
                  Steinberg_kInvalidArgument)
            << a.bus << " " << a.channel << " " << a.number;
        EXPECT_EQ(id, 0xDEADBEEFu);
    }
    mm(midi).release(midi);
}

// A handler that writes what is done to it into a log shared with another, so
// that the order of two handlers' calls shows.
struct LoggingHandler {
    // Has to stay the first member: the controller gets the address of iface, and of() turns that
    // address back into the whole handler.
    Steinberg_Vst_IComponentHandler iface{&vtbl};
    std::string name;
    std::vector<std::string>* log;
    // Starts with the test's own reference. The handlers live on the stack, so release only counts
    // and frees nothing at zero.
    Steinberg_uint32 refCount = 1;

    LoggingHandler(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    static LoggingHandler* of(void* self) { return reinterpret_cast<LoggingHandler*>(self); }
    static Steinberg_tresult queryInterface(void*, const Steinberg_TUID, void** obj) {
        *obj = nullptr;
        return Steinberg_kNoInterface;
    }
    static Steinberg_uint32 addRef(void* self) {
        of(self)->log->push_back(of(self)->name + " addRef");
        return ++of(self)->refCount;
    }
    static Steinberg_uint32 release(void* self) {
        of(self)->log->push_back(of(self)->name + " release");
        return --of(self)->refCount;
    }
    static Steinberg_tresult edit(void* self, Steinberg_Vst_ParamID) {
        of(self)->log->push_back(of(self)->name + " edit");
        return Steinberg_kResultOk;
    }
    static Steinberg_tresult performEdit(void* self, Steinberg_Vst_ParamID, Steinberg_Vst_ParamValue) {
        of(self)->log->push_back(of(self)->name + " edit");
        return Steinberg_kResultOk;
    }
    static Steinberg_tresult restart(void* self, Steinberg_int32) {
        of(self)->log->push_back(of(self)->name + " restart");
        return Steinberg_kResultOk;
    }
    static const Steinberg_Vst_IComponentHandlerVtbl vtbl;
};
static_assert(offsetof(LoggingHandler, iface) == 0, "interface first");
// The entries go by position, in the interface's order: the three FUnknown functions, beginEdit,
// performEdit, endEdit, restartComponent. edit appears twice, since beginEdit and endEdit share a
// signature.
const Steinberg_Vst_IComponentHandlerVtbl LoggingHandler::vtbl = {queryInterface, addRef, release, edit,
                                                                  performEdit,    edit,   restart};

TEST_P(ControllerObject, HandlerIsKeptWithOneReferenceAndTheOldOneReleasedFirst) {
    std::vector<std::string> log;
    // Both handlers write to one log, declared before them so that it outlives them.
    LoggingHandler a("a", &log), b("b", &log);
    using Log = std::vector<std::string>;

    EXPECT_EQ(ec().setComponentHandler(controller, &a.iface), Steinberg_kResultOk);
    EXPECT_EQ(log, Log({"a addRef"}));
    EXPECT_EQ(ec().setComponentHandler(controller, &a.iface), Steinberg_kResultOk);
    EXPECT_EQ(log, Log({"a addRef"})) << "the stored handler again changes no count";

    log.clear();
    EXPECT_EQ(ec().setComponentHandler(controller, &b.iface), Steinberg_kResultOk);
    // The order matters here: the counts alone would be the same if b were taken before a was let
    // go.
    EXPECT_EQ(log, Log({"a release", "b addRef"}));

    log.clear();
    EXPECT_EQ(ec().setComponentHandler(controller, nullptr), Steinberg_kResultOk);
    EXPECT_EQ(log, Log({"b release"}));
    EXPECT_EQ(ec().setComponentHandler(controller, nullptr), Steinberg_kResultOk);
    EXPECT_EQ(log, Log({"b release"}));
    EXPECT_EQ(a.refCount, 1u);
    EXPECT_EQ(b.refCount, 1u);
}

TEST_P(ControllerObject, HandlerOutlivesTerminateAndIsReleasedWithTheController) {
    vthost::CountingHandler handler;
    vthost::DummyContext context;
    ASSERT_EQ(ec().initialize(controller, context.asInterface()), Steinberg_kResultOk);
    ASSERT_EQ(ec().setComponentHandler(controller, handler.asInterface()), Steinberg_kResultOk);
    EXPECT_EQ(handler.refCount, 2u);

    // Everything a host does with the parameter leaves the handler uncalled.
    vthost::MemoryStream state({0x00, 0x00, 0xFA, 0x43});
    ec().setComponentState(controller, state.ibstream());
    ec().setParamNormalized(controller, kDelayId, 0.25);
    Steinberg_Vst_String128 text;
    // The text written here is the input for getParamValueByString below. Results go unchecked, as
    // only the handler's counters matter in this test.
    ec().getParamStringByValue(controller, kDelayId, 0.25, text);
    Steinberg_Vst_ParamValue value;
    ec().getParamValueByString(controller, kDelayId, text, &value);

    EXPECT_EQ(ec().terminate(controller), Steinberg_kResultOk);
    EXPECT_EQ(handler.refCount, 2u) << "terminate keeps the handler";

    void* midi = midiFace(controller);
    // The midi face still holds a reference, so this release does not free the controller and the
    // handler's count stays at 2.
    ec().release(controller);
    controller = nullptr;
    EXPECT_EQ(handler.refCount, 2u);
    EXPECT_EQ(mm(midi).release(midi), 0u);
    EXPECT_EQ(handler.refCount, 1u) << "the last release gives the handler's reference back";
    EXPECT_EQ(handler.releaseCalls, 1);
    // One sum covers the five counters: it is 0 only if none of these calls was made.
    EXPECT_EQ(handler.beginEditCalls + handler.performEditCalls + handler.endEditCalls +
                  handler.restartComponentCalls + handler.queryInterfaceCalls,
              0);
}

VT_INSTANTIATE_FOR_EDITIONS(ControllerObject);

}  // namespace
