// The component's three interfaces as a host meets them: query routing and
// the shared reference count, the lifecycle answers and refusals, and the
// bus records byte for byte.
#include <gtest/gtest.h>
#include <string.h>

#include "component_fixture.h"
#include "host_context.h"

namespace vtcomponent {
namespace {

using InterfaceTest = ComponentTest;

// Takes void* so that one helper serves the three interface pointers: each starts with a table
// whose first entries are those of FUnknown, which makes the cast valid. The face itself is passed
// on as the object, since the component finds its record from the address it is called through.
Steinberg_uint32 addRef(void* face) { return static_cast<Steinberg_FUnknown*>(face)->lpVtbl->addRef(face); }
Steinberg_uint32 release(void* face) { return static_cast<Steinberg_FUnknown*>(face)->lpVtbl->release(face); }
Steinberg_tresult query(void* face, const Steinberg_TUID iid, void** obj) {
    return static_cast<Steinberg_FUnknown*>(face)->lpVtbl->queryInterface(face, iid, obj);
}
// The count as it stands: one more reference and back.
Steinberg_uint32 countOf(void* face) {
    // Adding first keeps the count from reaching zero here, so the probe can't free the object.
    // The caller must still hold a reference: after the last release there is no count left to ask
    // for.
    addRef(face);
    return release(face);
}

TEST_P(InterfaceTest, EveryFaceRoutesEveryIdentifierAlike) {
    void* faces[3] = {plugin->component, plugin->processor, plugin->requirements};
    // Each interface pointer is its table field in the record: one pointer apart.
    EXPECT_EQ(static_cast<char*>(faces[1]) - static_cast<char*>(faces[0]), 8);
    // Two table pointers of 8 bytes lie before the third face, so these distances hold on 64-bit
    // builds only.
    EXPECT_EQ(static_cast<char*>(faces[2]) - static_cast<char*>(faces[0]), 16);
    // IComponent extends IPluginBase, which extends FUnknown, so one table answers for the first
    // three identifiers. FUnknown must give the same pointer whichever face is asked, because
    // hosts compare it to tell whether two interfaces belong to one object.
    struct Route {
        const char* iid;
        void* expected;
    } routes[] = {
        {Steinberg_FUnknown_iid, faces[0]},
        {Steinberg_IPluginBase_iid, faces[0]},
        {Steinberg_Vst_IComponent_iid, faces[0]},
        {Steinberg_Vst_IAudioProcessor_iid, faces[1]},
        {Steinberg_Vst_IProcessContextRequirements_iid, faces[2]},
    };
    // Taken as a starting point rather than a fixed number, so the checks below test only what
    // each query adds.
    const Steinberg_uint32 base = countOf(faces[0]);
    for (void* through : faces) {
        for (const Route& r : routes) {
            void* obj = nullptr;
            // An assertion, because the release below would go through a null pointer if the query
            // had failed.
            ASSERT_EQ(query(through, r.iid, &obj), Steinberg_kResultOk);
            EXPECT_EQ(obj, r.expected);
            // The count is read through the first face although the reference came through
            // another, which shows that the faces share it. Releasing obj then has to bring it
            // back to base before the next route runs.
            EXPECT_EQ(countOf(faces[0]), base + 1);
            EXPECT_EQ(release(obj), base);
        }
        for (const char* refused :
             {Steinberg_Vst_IEditController_iid, Steinberg_IBStream_iid, Steinberg_IPluginFactory_iid}) {
            // Starts out non-null, so the null found after the call proves that a refusal clears
            // the out pointer.
            void* obj = faces[0];
            EXPECT_EQ(query(through, refused, &obj), Steinberg_kNoInterface);
            EXPECT_EQ(obj, nullptr);
            EXPECT_EQ(countOf(faces[0]), base);
        }
    }
}

TEST_P(InterfaceTest, OneCountServesAllFacesAndTheLastReleaseEnds) {
    // The fixture holds three references: creation and two queries.
    EXPECT_EQ(countOf(plugin->component), 3u);
    // References are added through one face and dropped through another, 3 to 4 to 3 to 4 to 3.
    // The net change is zero, so the steps below can still count on three.
    EXPECT_EQ(addRef(plugin->requirements), 4u);
    EXPECT_EQ(release(plugin->processor), 3u);
    EXPECT_EQ(addRef(plugin->processor), 4u);
    EXPECT_EQ(release(plugin->component), 3u);

    // A fresh object: one query and two releases free it, the second returning 0.
    Steinberg_Vst_IComponent* component = plugin->component;
    // From here the count runs 4 after the query, 3 and 2 after the two releases that follow, 1
    // after obj and 0 after the component. The object is never initialized in this test, so the
    // last release has to work without a terminate before it.
    void* obj = nullptr;
    ASSERT_EQ(query(component, Steinberg_FUnknown_iid, &obj), Steinberg_kResultOk);
    release(plugin->requirements);
    release(plugin->processor);
    EXPECT_EQ(release(obj), 1u);
    plugin->terminateAtEnd = false;
    EXPECT_EQ(release(component), 0u);
    // The fixture's destructor returns at once on a null component, which also keeps it from
    // releasing the processor and requirements pointers that now point into freed memory.
    plugin->component = nullptr;  // freed; nothing left for the fixture to end
}

TEST_P(InterfaceTest, NullOutPointerOrIdentifierIsRefused) {
    // Only success is ruled out here; the exact error code is left open.
    EXPECT_NE(query(plugin->component, Steinberg_Vst_IComponent_iid, nullptr), Steinberg_kResultOk);
    void* obj = plugin->component;
    EXPECT_EQ(query(plugin->processor, nullptr, &obj), Steinberg_kNoInterface);
    EXPECT_EQ(obj, nullptr);
    // Still the fixture's three, so neither refused query left a reference behind.
    EXPECT_EQ(countOf(plugin->component), 3u);
}

TEST_P(InterfaceTest, LifecycleAnswersAndRefusals) {
    Steinberg_Vst_IComponent* c = plugin->component;
    Steinberg_Vst_IAudioProcessor* p = plugin->processor;
    const auto& C = plugin->c();
    const auto& P = plugin->p();
    vthost::DummyContext context;
    ASSERT_EQ(C.initialize(c, context.asInterface()), Steinberg_kResultOk);
    EXPECT_EQ(C.initialize(c, context.asInterface()), Steinberg_kResultFalse);
    // Read again after terminate and a second initialize at the end of the test, so taking and
    // dropping the context must also leave it at 0.
    EXPECT_EQ(context.totalCalls(), 0);

    Steinberg_Vst_SpeakerArrangement mono = Steinberg_Vst_SpeakerArr_kMono;
    Steinberg_Vst_SpeakerArrangement stereo = Steinberg_Vst_SpeakerArr_kStereo;
    Steinberg_Vst_SpeakerArrangement twoMono[2] = {mono, mono};
    Steinberg_Vst_RoutingInfo inInfo{}, outInfo{};
    const auto audio = Steinberg_Vst_MediaTypes_kAudio, event = Steinberg_Vst_MediaTypes_kEvent;
    const auto in = Steinberg_Vst_BusDirections_kInput, out = Steinberg_Vst_BusDirections_kOutput;
    // The calls run while this array is being filled, from top to bottom, and the loop below only
    // compares the answers. Order therefore matters: a row sees the state left by the rows above
    // it, and the whole table runs on an initialized, inactive component.
    struct Case {
        const char* what;
        // Among the arrangement rows, a count of 0 with null arrays is a well-formed request that
        // doesn't fit (kResultFalse), while a count of 1 with null arrays, or a negative count, is
        // an invalid argument.
        Steinberg_tresult got, want;
    } cases[] = {
        {"setIoMode", C.setIoMode(c, 0), Steinberg_kNotImplemented},
        {"getRoutingInfo", C.getRoutingInfo(c, &inInfo, &outInfo), Steinberg_kNotImplemented},
        {"getControllerClassId(null)", C.getControllerClassId(c, nullptr), Steinberg_kResultFalse},
        {"activateBus(audio, in, 0, 2)", C.activateBus(c, audio, in, 0, 2), Steinberg_kResultOk},
        {"activateBus(audio, out, 0, 1)", C.activateBus(c, audio, out, 0, 1), Steinberg_kResultOk},
        {"activateBus(audio, in, 1)", C.activateBus(c, audio, in, 1, 1), Steinberg_kInvalidArgument},
        {"activateBus(audio, in, -1)", C.activateBus(c, audio, in, -1, 1), Steinberg_kInvalidArgument},
        {"activateBus(event, in, 0)", C.activateBus(c, event, in, 0, 1), Steinberg_kInvalidArgument},
        {"activateBus(audio, dir 2, 0)", C.activateBus(c, audio, 2, 0, 1), Steinberg_kInvalidArgument},
        {"setBusArrangements(mono, mono)", P.setBusArrangements(p, &mono, 1, &mono, 1),
         Steinberg_kResultTrue},
        {"setBusArrangements(stereo, stereo)", P.setBusArrangements(p, &stereo, 1, &stereo, 1),
         Steinberg_kResultFalse},
        {"setBusArrangements(two mono in)", P.setBusArrangements(p, twoMono, 2, &mono, 1),
         Steinberg_kResultFalse},
        {"setBusArrangements(numIns -1)", P.setBusArrangements(p, &mono, -1, &mono, 1),
         Steinberg_kInvalidArgument},
        {"setBusArrangements(numOuts -1)", P.setBusArrangements(p, &mono, 1, &mono, -1),
         Steinberg_kInvalidArgument},
        {"setBusArrangements(none)", P.setBusArrangements(p, nullptr, 0, nullptr, 0), Steinberg_kResultFalse},
        {"setBusArrangements(null arrays)", P.setBusArrangements(p, nullptr, 1, nullptr, 1),
         Steinberg_kInvalidArgument},
        {"getBusArrangement(in, 1)", P.getBusArrangement(p, in, 1, &stereo), Steinberg_kInvalidArgument},
        {"getBusArrangement(in, 0, null)", P.getBusArrangement(p, in, 0, nullptr),
         Steinberg_kInvalidArgument},
        {"canProcessSampleSize(32)", P.canProcessSampleSize(p, Steinberg_Vst_SymbolicSampleSizes_kSample32),
         Steinberg_kResultTrue},
        {"canProcessSampleSize(64)", P.canProcessSampleSize(p, Steinberg_Vst_SymbolicSampleSizes_kSample64),
         Steinberg_kNotImplemented},
        {"setProcessing(1)", P.setProcessing(p, 1), Steinberg_kNotImplemented},
        {"setupProcessing(null)", P.setupProcessing(p, nullptr), Steinberg_kInvalidArgument},
        {"setActive(false) while inactive", C.setActive(c, 0), Steinberg_kResultOk},
    };
    for (const Case& k : cases) EXPECT_EQ(k.got, k.want) << k.what;

    // This variable was the out argument of the getBusArrangement call for bus 1; a write there
    // would have left mono in it.
    EXPECT_EQ(stereo, Steinberg_Vst_SpeakerArr_kStereo) << "nothing written on a refusal";
    for (auto dir : {in, out}) {
        // Zero is not the mono value, so a match proves the call wrote it. It also shows that the
        // refused stereo request left the buses mono.
        Steinberg_Vst_SpeakerArrangement arr = 0;
        EXPECT_EQ(P.getBusArrangement(p, dir, 0, &arr), Steinberg_kResultOk);
        EXPECT_EQ(arr, Steinberg_Vst_SpeakerArr_kMono);
    }
    EXPECT_EQ(C.getBusCount(c, audio, in), 1);
    EXPECT_EQ(C.getBusCount(c, audio, out), 1);
    EXPECT_EQ(C.getBusCount(c, event, in), 0);
    EXPECT_EQ(C.getBusCount(c, event, out), 0);
    // A count has no error code to return, so an unknown direction answers 0, as does a media type
    // without buses.
    EXPECT_EQ(C.getBusCount(c, audio, 2), 0);
    EXPECT_EQ(P.getLatencySamples(p), 0u);
    EXPECT_EQ(plugin->requirements->lpVtbl->getProcessContextRequirements(plugin->requirements), 0u);

    char cid[16];
    // A fill other than zero, so bytes the call fails to write don't pass for a blank identifier.
    memset(cid, 0xCC, sizeof cid);
    EXPECT_EQ(C.getControllerClassId(c, cid), Steinberg_kResultOk);
    Steinberg_PClassInfo info;
    // The controller's identifier is the factory's second class.
    vthost::LoadedModule again(vthost::bundlePath(GetParam()), true);
    ASSERT_EQ(again.factory()->lpVtbl->getClassInfo(again.factory(), 1, &info), Steinberg_kResultOk);
    EXPECT_EQ(memcmp(cid, info.cid, 16), 0);

    // A second terminate is answered like the first, which the fixture relies on when its
    // destructor terminates a component that a test has already ended.
    EXPECT_EQ(C.terminate(c), Steinberg_kResultOk);
    EXPECT_EQ(C.terminate(c), Steinberg_kResultOk);
    EXPECT_EQ(C.initialize(c, context.asInterface()), Steinberg_kResultOk) << "open again after terminate";
    EXPECT_EQ(context.totalCalls(), 0);
}

TEST_P(InterfaceTest, NullContextLeavesInitializeOpen) {
    // The fixture passes a null context. That succeeds but doesn't count as being initialized: a
    // later call with a real context is accepted, even on an active component, and only the one
    // after that gets kResultFalse.
    EXPECT_EQ(plugin->initialize(), Steinberg_kResultOk);
    ASSERT_EQ(plugin->setup(48000), Steinberg_kResultOk);
    ASSERT_EQ(plugin->setActive(1), Steinberg_kResultOk);
    vthost::DummyContext context;
    EXPECT_EQ(plugin->c().initialize(plugin->component, context.asInterface()), Steinberg_kResultOk);
    EXPECT_EQ(plugin->c().initialize(plugin->component, context.asInterface()), Steinberg_kResultFalse);
}

// The two records as the host must receive them, written out here.
Steinberg_Vst_BusInfo expectedBus(Steinberg_Vst_BusDirection dir, const char* name) {
    Steinberg_Vst_BusInfo bus;
    // The comparison covers the whole record, so the part of the name array behind the text must
    // be zero too. "Input" fills five units, and this also supplies its terminator, which the loop
    // below doesn't copy.
    memset(&bus, 0, sizeof bus);
    bus.mediaType = Steinberg_Vst_MediaTypes_kAudio;
    bus.direction = dir;
    bus.channelCount = 1;
    for (size_t i = 0; name[i]; ++i) bus.name[i] = static_cast<char16_t>(name[i]);
    bus.busType = Steinberg_Vst_BusTypes_kMain;
    bus.flags = Steinberg_Vst_BusInfo_BusFlags_kDefaultActive;
    return bus;
}

TEST_P(InterfaceTest, BusRecordsByteForByteAndRefusalsWriteNothing) {
    const auto& C = plugin->c();
    const auto audio = Steinberg_Vst_MediaTypes_kAudio;
    const auto in = Steinberg_Vst_BusDirections_kInput, out = Steinberg_Vst_BusDirections_kOutput;
    struct Case {
        Steinberg_Vst_BusDirection dir;
        const char* name;
    } cases[] = {{in, "Input"}, {out, "Output"}};
    for (const Case& k : cases) {
        Steinberg_Vst_BusInfo got;
        // The expected record is zero behind the name, so a tail the component leaves unwritten
        // shows up as 0xCC in the comparison.
        memset(&got, 0xCC, sizeof got);
        ASSERT_EQ(C.getBusInfo(plugin->component, audio, k.dir, 0, &got), Steinberg_kResultOk);
        Steinberg_Vst_BusInfo want = expectedBus(k.dir, k.name);
        EXPECT_EQ(memcmp(&got, &want, sizeof got), 0) << k.name;
    }
    // Each row has exactly one bad field, so a refusal can be traced to a single check: the media
    // type, the index on either side of 0, or the direction on either side of its two values.
    struct Refusal {
        Steinberg_Vst_MediaType type;
        Steinberg_Vst_BusDirection dir;
        Steinberg_int32 index;
    } refusals[] = {{Steinberg_Vst_MediaTypes_kEvent, in, 0},
                    {audio, in, 1},
                    {audio, in, -1},
                    {audio, out, 1},
                    {audio, 2, 0},
                    {audio, -1, 0},
                    {7, out, 0}};
    for (const Refusal& r : refusals) {
        Steinberg_Vst_BusInfo got;
        memset(&got, 0xCC, sizeof got);
        EXPECT_EQ(C.getBusInfo(plugin->component, r.type, r.dir, r.index, &got), Steinberg_kInvalidArgument);
        // Asserts rather than expects, so the first changed byte ends the test instead of
        // reporting each byte of the record.
        for (size_t i = 0; i < sizeof got; ++i)
            ASSERT_EQ(reinterpret_cast<unsigned char*>(&got)[i], 0xCC) << "byte " << i;
    }
    EXPECT_EQ(C.getBusInfo(plugin->component, audio, in, 0, nullptr), Steinberg_kInvalidArgument);
}

// Runs each test above once per edition, with the bundle name as its parameter. That name also
// becomes the test's suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Editions, InterfaceTest, ::testing::ValuesIn(kBundles), bundleTestName);

}  // namespace
}  // namespace vtcomponent
