// The factory as a host meets it: loaded from the bundle, asked for its
// interfaces, its factory information and its class descriptions in all
// three forms, and asked to create objects it must refuse.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "editions.h"
#include "module_loader.h"
#include "vst3.h"

namespace {

// Neither zero nor an ASCII character, so a byte the module left alone can't pass for a
// terminator, zero padding or text it wrote.
constexpr unsigned char kFill = 0xCC;  // what the caller leaves in a record

// Fills the record byte by byte, so Record must be plain C data without constructors or owned
// members.
template <typename Record>
Record prefilled() {
    Record r;
    memset(&r, kFill, sizeof r);
    return r;
}

// An 8-bit field holds text and its zero, and the caller's bytes after that.
void expectText(const char* field, size_t width, const char* text) {
    // n counts the terminating zero. "Audio Module Class" has 18 characters, so n is 19 and bytes
    // 19 up to the width must still hold the fill. The check against width comes first because the
    // reads below rely on it.
    size_t n = strlen(text) + 1;
    ASSERT_LE(n, width);
    EXPECT_EQ(std::string(field, n - 1), text);
    EXPECT_EQ(field[n - 1], '\0');
    // The cast matters where char is signed: 0xCC would then read as -52 and never equal 204.
    for (size_t i = n; i < width; ++i) ASSERT_EQ(static_cast<unsigned char>(field[i]), kFill) << "byte " << i;
}

// A UTF-16 table field holds the text and zeros through all 64 units.
void expectTextTable(const Steinberg_char16* field, const char* text) {
    // Each char is widened to one UTF-16 unit, so the expected text has to be ASCII. A failed
    // ASSERT leaves only this helper, and the calling test carries on with its next check.
    size_t n = strlen(text);
    for (size_t i = 0; i < 64; ++i) {
        char16_t want = i < n ? static_cast<char16_t>(text[i]) : 0;
        ASSERT_EQ(field[i], want) << "unit " << i;
    }
}

// An identifier is 16 raw bytes that may include zeros, so it is compared as memory and not as a
// string.
void expectCid(const char* field, const uint8_t* want) { EXPECT_EQ(memcmp(field, want, 16), 0); }

class FactoryTest : public ::testing::TestWithParam<editionFacts> {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests use factory
    // without checking it for null.
    void SetUp() override {
        module = std::make_unique<vthost::LoadedModule>(vthost::bundlePath(GetParam().bundle), true);
        ASSERT_TRUE(module->ok()) << module->error();
        factory = module->factory();
        ASSERT_NE(factory, nullptr);
    }
    // The interface is a C table of functions with no implicit object, so each call through f()
    // has to pass factory again as its first argument.
    const Steinberg_IPluginFactory3Vtbl& f() const { return *factory->lpVtbl; }
    std::string controllerName() const { return std::string(GetParam().productName) + " Controller"; }

    // What class index 0 (the component, with the subcategories plugin.json
    // chose) or 1 (the controller) must report.
    struct ClassWant {
        const uint8_t* cid;
        const char* category;
        // Owned, unlike the pointers around it: the controller's name is joined together in a
        // temporary string, and a pointer into that would dangle once classWant returns.
        std::string name;
        uint32_t flags;
        const char* sub;
    };
    ClassWant classWant(int index) const {
        const editionFacts& e = GetParam();
        if (index == 0) return {pluginCid(e), "Audio Module Class", e.productName, 1, VT_VST3_SUBCATEGORIES};
        return {controllerCid(e), "Component Controller Class", controllerName(), 0, ""};
    }
    // Compares bundle names and not addresses, because GetParam() refers to GoogleTest's own copy
    // and not to an element of kEditions. It relies on there being two editions: whichever isn't
    // the first is answered with the first.
    const editionFacts& other() const {
        return strcmp(GetParam().bundle, kEditions[0].bundle) == 0 ? kEditions[1] : kEditions[0];
    }

    std::unique_ptr<vthost::LoadedModule> module;
    Steinberg_IPluginFactory3* factory = nullptr;
};

TEST_P(FactoryTest, AnswersTheFourFactoryInterfacesWithItselfAndNoOther) {
    struct Case {
        const char* name;
        const char* iid;
        bool offered;
    } cases[] = {
        {"FUnknown", Steinberg_FUnknown_iid, true},
        {"IPluginFactory", Steinberg_IPluginFactory_iid, true},
        {"IPluginFactory2", Steinberg_IPluginFactory2_iid, true},
        {"IPluginFactory3", Steinberg_IPluginFactory3_iid, true},
        {"IPluginBase", Steinberg_IPluginBase_iid, false},
        {"IComponent", Steinberg_Vst_IComponent_iid, false},
    };
    for (const Case& c : cases) {
        // Starts as a non-null marker, so the refused cases pass only if the factory itself writes
        // null.
        void* obj = reinterpret_cast<void*>(0x1);
        Steinberg_tresult r = f().queryInterface(factory, c.iid, &obj);
        if (c.offered) {
            EXPECT_EQ(r, Steinberg_kResultOk) << c.name;
            EXPECT_EQ(obj, factory) << c.name;
        } else {
            EXPECT_EQ(r, Steinberg_kNoInterface) << c.name;
            EXPECT_EQ(obj, nullptr) << c.name;
        }
    }
    // A counting object would answer 2 and then 1. Getting 1 from both calls shows that the
    // factory keeps no count, so the successful queries above need no matching release.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f().addRef(factory), 1u);
        EXPECT_EQ(f().release(factory), 1u);
    }
}

TEST_P(FactoryTest, FactoryInfo) {
    auto info = prefilled<Steinberg_PFactoryInfo>();
    // Fatal on failure, since after a refused call the checks below would only be reading fill
    // bytes.
    ASSERT_EQ(f().getFactoryInfo(factory, &info), Steinberg_kResultOk);
    expectText(info.vendor, sizeof info.vendor, VT_PRODUCT_VENDOR);
    expectText(info.url, sizeof info.url, VT_PRODUCT_URL);
    expectText(info.email, sizeof info.email, VT_PRODUCT_EMAIL);
    EXPECT_EQ(info.flags, 16);
    EXPECT_EQ(f().countClasses(factory), 2);
}

TEST_P(FactoryTest, ClassInfoOfBothClasses) {
    const editionFacts& e = GetParam();
    auto c0 = prefilled<Steinberg_PClassInfo>();
    ASSERT_EQ(f().getClassInfo(factory, 0, &c0), Steinberg_kResultOk);
    expectCid(c0.cid, pluginCid(e));
    EXPECT_EQ(c0.cardinality, 0x7FFFFFFF);
    expectText(c0.category, sizeof c0.category, "Audio Module Class");
    expectText(c0.name, sizeof c0.name, e.productName);

    auto c1 = prefilled<Steinberg_PClassInfo>();
    ASSERT_EQ(f().getClassInfo(factory, 1, &c1), Steinberg_kResultOk);
    expectCid(c1.cid, controllerCid(e));
    EXPECT_EQ(c1.cardinality, 0x7FFFFFFF);
    expectText(c1.category, sizeof c1.category, "Component Controller Class");
    expectText(c1.name, sizeof c1.name, controllerName().c_str());
}

TEST_P(FactoryTest, ClassInfo2OfBothClasses) {
    for (int index = 0; index < 2; ++index) {
        // The helpers report a byte or a text but not the class, so the trace adds the index to
        // their failure messages.
        SCOPED_TRACE(index);
        const ClassWant w = classWant(index);
        auto c = prefilled<Steinberg_PClassInfo2>();
        ASSERT_EQ(f().getClassInfo2(factory, index, &c), Steinberg_kResultOk);
        expectCid(c.cid, w.cid);
        EXPECT_EQ(c.cardinality, 0x7FFFFFFF);
        expectText(c.category, sizeof c.category, w.category);
        expectText(c.name, sizeof c.name, w.name.c_str());
        EXPECT_EQ(c.classFlags, w.flags);
        expectText(c.subCategories, sizeof c.subCategories, w.sub);
        // With an empty text n is 1: the first byte must be zero and the rest of the field must
        // keep the fill.
        expectText(c.vendor, sizeof c.vendor, "");
        expectText(c.version, sizeof c.version, VT_PRODUCT_VERSION);
        expectText(c.sdkVersion, sizeof c.sdkVersion, "VST VST 3.7.13 | Cairn");
    }
}

TEST_P(FactoryTest, ClassInfoUnicodeOfBothClasses) {
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const ClassWant w = classWant(index);
        auto c = prefilled<Steinberg_PClassInfoW>();
        ASSERT_EQ(f().getClassInfoUnicode(factory, index, &c), Steinberg_kResultOk);
        expectCid(c.cid, w.cid);
        EXPECT_EQ(c.cardinality, 0x7FFFFFFF);
        // Category and subcategories are 8-bit text even in this record, so they go through
        // expectText; the name, version and SDK version are UTF-16 and are zeroed to the end.
        expectText(c.category, sizeof c.category, w.category);
        expectTextTable(c.name, w.name.c_str());
        EXPECT_EQ(c.classFlags, w.flags);
        expectText(c.subCategories, sizeof c.subCategories, w.sub);
        // An empty vendor is one zero unit; the caller's units after it stay.
        EXPECT_EQ(c.vendor[0], 0);
        // Two fill bytes of 0xCC make up one 16-bit unit, hence 0xCCCC.
        for (int i = 1; i < 64; ++i) ASSERT_EQ(c.vendor[i], 0xCCCC) << "vendor unit " << i;
        expectTextTable(c.version, VT_PRODUCT_VERSION);
        expectTextTable(c.sdkVersion, "VST 3.7.13");
    }
}

TEST_P(FactoryTest, BadClassIndicesAreRefusedAndWriteNothing) {
    // With two classes, 2 is the first index past the end. The negative values catch a bounds
    // check that only looks at the upper limit.
    for (Steinberg_int32 index : {2, -1, 1000, INT32_MIN}) {
        SCOPED_TRACE(index);
        auto c = prefilled<Steinberg_PClassInfo>();
        auto c2 = prefilled<Steinberg_PClassInfo2>();
        auto cw = prefilled<Steinberg_PClassInfoW>();
        EXPECT_EQ(f().getClassInfo(factory, index, &c), Steinberg_kInvalidArgument);
        EXPECT_EQ(f().getClassInfo2(factory, index, &c2), Steinberg_kInvalidArgument);
        EXPECT_EQ(f().getClassInfoUnicode(factory, index, &cw), Steinberg_kInvalidArgument);
        // Scans the whole record, so a refusal that cleared even one field before returning would
        // be noticed.
        auto untouched = [](const void* p, size_t n) {
            const unsigned char* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i)
                if (b[i] != kFill) return false;
            return true;
        };
        EXPECT_TRUE(untouched(&c, sizeof c));
        EXPECT_TRUE(untouched(&c2, sizeof c2));
        EXPECT_TRUE(untouched(&cw, sizeof cw));
    }
}

TEST_P(FactoryTest, CreateInstanceRefusals) {
    const editionFacts& e = GetParam();
    // Only compared, never dereferenced. It differs from null so that "left alone" and "set to
    // null" can be told apart.
    void* const kUntouched = reinterpret_cast<void*>(0x1234);
    // Class ids and interface ids are both 16 bytes passed as const char*, which is why the
    // uint8_t ids are cast. The first case borrows an interface id as a class id that neither
    // class has.
    struct Case {
        const char* what;
        const char* cid;
        const char* iid;
        void* obj;  // what obj must hold afterwards
    } cases[] = {
        // A class the module does not offer: null out.
        {"unknown class", Steinberg_IBStream_iid, Steinberg_FUnknown_iid, nullptr},
        {"the other edition's component", reinterpret_cast<const char*>(pluginCid(other())),
         Steinberg_Vst_IComponent_iid, nullptr},
        {"the other edition's controller", reinterpret_cast<const char*>(controllerCid(other())),
         Steinberg_Vst_IEditController_iid, nullptr},
        // A known class asked for an interface that is not its main one: obj left.
        {"component as IAudioProcessor", reinterpret_cast<const char*>(pluginCid(e)),
         Steinberg_Vst_IAudioProcessor_iid, kUntouched},
        {"component as IEditController", reinterpret_cast<const char*>(pluginCid(e)),
         Steinberg_Vst_IEditController_iid, kUntouched},
        {"controller as IMidiMapping", reinterpret_cast<const char*>(controllerCid(e)),
         Steinberg_Vst_IMidiMapping_iid, kUntouched},
        {"controller as IComponent", reinterpret_cast<const char*>(controllerCid(e)),
         Steinberg_Vst_IComponent_iid, kUntouched},
    };
    for (const Case& c : cases) {
        // Set again for each case, so a null written by one refusal can't carry over into the
        // next.
        void* obj = kUntouched;
        // Both kinds of refusal return the same code, so only obj shows which one took place.
        EXPECT_EQ(f().createInstance(factory, c.cid, c.iid, &obj), Steinberg_kNoInterface) << c.what;
        EXPECT_EQ(obj, c.obj) << c.what;
    }
}

TEST_P(FactoryTest, SetHostContextIsNotImplemented) {
    Steinberg_FUnknown* context = nullptr;
    EXPECT_EQ(f().setHostContext(factory, context), Steinberg_kNotImplemented);
}

TEST_P(FactoryTest, GetPluginFactoryNeedsNoEntryAndAlwaysGivesTheSameObject) {
    // Opens the bundle a second time while the fixture still holds it. A factory built anew for
    // each call would show up here as a different address.
    vthost::LoadedModule fresh(vthost::bundlePath(GetParam().bundle), false);
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    EXPECT_EQ(fresh.factory(), factory);  // the same loaded file
    EXPECT_NE(fresh.factory(), nullptr);
}

// Runs every FactoryTest once per edition, with the bundle name as suffix. GoogleTest accepts only
// unique suffixes made of letters, digits and underscores, so bundle names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Editions, FactoryTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return editionName(info.param); });

// The two editions and the two classes share no identifier.
TEST(Identifiers, NoneIsShared) {
    // The POSIX order serves on Windows too: the Windows layout moves bytes only within each group
    // of four, so two groups match in one order exactly when they match in the other.
    const uint8_t* all[] = {kEditions[0].pluginCidPosix, kEditions[0].controllerCidPosix,
                            kEditions[1].pluginCidPosix, kEditions[1].controllerCidPosix};
    // Stricter than comparing whole identifiers: for each of the 6 pairs, all 4 groups of four
    // bytes must differ at the same position. Two ids that share just their first 8 hex digits
    // already fail.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            for (int word = 0; word < 4; ++word)
                EXPECT_NE(memcmp(all[i] + 4 * word, all[j] + 4 * word, 4), 0) << i << " " << j << " " << word;
}

}  // namespace
