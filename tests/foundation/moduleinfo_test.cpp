// Contents/Resources/moduleinfo.json lets a host list the plug-in without
// loading it, so it must say what the loaded factory says: the factory
// information and every class as getClassInfoUnicode gives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editions.h"
#include "module_loader.h"
#include "vst3.h"

namespace {

// Just enough JSON for the file: objects, arrays, strings, integers, booleans.
struct Json {
    // The reader never produces Null, so this kind marks a value that was missing or not read.
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    long long number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    // A missing key gives a shared Null value, so lookups can be chained without checks. Its
    // defaults are false, 0 and empty, which is why the tests check the keys or the kind wherever
    // such a default could pass for a real value.
    const Json& operator[](const std::string& key) const {
        static const Json missing;
        auto it = fields.find(key);
        return it == fields.end() ? missing : it->second;
    }
    // Comparing the complete set reveals unexpected keys as well as missing ones.
    std::set<std::string> keys() const {
        std::set<std::string> k;
        for (const auto& f : fields) k.insert(f.first);
        return k;
    }
};

class JsonReader {
  public:
    explicit JsonReader(std::string text) : s_(std::move(text)) {}
    // The single value and the white space after it must use up the whole text, so trailing
    // content is refused. The position is not reset, so a reader serves for one read.
    bool read(Json& out) {
        bool ok = value(out);
        skip();
        return ok && i_ == s_.size();
    }

  private:
    void skip() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    // Moves on only when the word matches, so after a mismatch value can try the next form from
    // the same position.
    bool literal(const char* word) {
        std::string w(word);
        if (s_.compare(i_, w.size(), w) != 0) return false;
        i_ += w.size();
        return true;
    }
    bool string(std::string& out) {
        // At the end of the text s_[i_] is the terminating zero, which std::string allows to be
        // read, so the check simply fails there. The single-character checks in value rely on this
        // too.
        if (s_[i_] != '"') return false;
        for (++i_; i_ < s_.size() && s_[i_] != '"'; ++i_) {
            if (s_[i_] == '\\') {
                if (++i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\\' && s_[i_] != '/')) return false;
            }
            out += s_[i_];
        }
        // Steps over the closing quote, or answers false if the text ended without one. The
        // position may then lie past the end, so callers must stop at once on false.
        return i_++ < s_.size();
    }
    // Reads one value of any kind and calls itself for nested ones. It only sets or appends to
    // what it finds, so out has to be a fresh Json.
    bool value(Json& out) {
        skip();
        if (i_ >= s_.size()) return false;
        char c = s_[i_];
        if (c == '{') {
            out.kind = Json::Object;
            ++i_;
            skip();
            if (s_[i_] == '}') return ++i_, true;
            for (;;) {
                std::string key;
                skip();
                // A repeated key is refused instead of replacing the earlier value. A comma before
                // the closing brace fails here too, because a key must follow it.
                if (!string(key) || out.fields.count(key)) return false;
                skip();
                if (s_[i_++] != ':' || !value(out.fields[key])) return false;
                skip();
                if (s_[i_] == '}') return ++i_, true;
                if (s_[i_++] != ',') return false;
            }
        }
        if (c == '[') {
            out.kind = Json::Array;
            ++i_;
            skip();
            if (s_[i_] == ']') return ++i_, true;
            for (;;) {
                // The element is added first and then filled in place. The reference stays valid
                // because nested values go into the element's own items, not into this vector.
                out.items.emplace_back();
                if (!value(out.items.back())) return false;
                skip();
                if (s_[i_] == ']') return ++i_, true;
                if (s_[i_++] != ',') return false;
            }
        }
        if (c == '"') return out.kind = Json::String, string(out.text);
        if (literal("true")) return out.kind = Json::Bool, out.boolean = true, true;
        // boolean keeps its initial false.
        if (literal("false")) return out.kind = Json::Bool, true;
        size_t start = i_;
        if (s_[i_] == '-') ++i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        // Nothing was consumed, so the character starts no known value; null ends up here. Numbers
        // are whole: for 1.5 the reading stops at the point, which the caller then refuses.
        if (i_ == start) return false;
        out.kind = Json::Number;
        out.number = std::stoll(s_.substr(start, i_ - start));
        return true;
    }

    std::string s_;
    // Index of the next unread character.
    size_t i_ = 0;
};

// Stops at the first zero or after width units, so a completely filled field is not overrun. For
// ASCII each unit is exactly one UTF-8 byte, which the check in the loop enforces.
std::string utf8(const Steinberg_char16* units, size_t width) {
    std::string out;
    for (size_t i = 0; i < width && units[i] != 0; ++i) {
        EXPECT_LT(units[i], 0x80) << "the module's texts are ASCII";
        out += static_cast<char>(units[i]);
    }
    return out;
}

// The identifier as hosts write it: l1 l2 l3 l4 of the interface's notation,
// whatever byte order the platform stores it in.
std::string notationHex(const char* cid) {
#if defined(_WIN32)
    // Undoes the little-endian storage of the first three fields: the byte written first is the
    // one stored at index 3.
    const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
#else
    const int order[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
#endif
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i : order) {
        // Without the cast a byte from 0x80 up could be negative and index outside digits. 0xAB
        // gives "A", then "B".
        unsigned char b = static_cast<unsigned char>(cid[i]);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// "Fx|Delay" gives two parts. An empty text gives none at all, not one empty part, and the class
// test depends on that to expect no "Sub Categories" key.
std::vector<std::string> splitAtBar(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '|')) parts.push_back(part);
    return parts;
}

class ModuleInfoTest : public ::testing::TestWithParam<editionFacts> {
  protected:
    void SetUp() override {
        const std::string bundle = vthost::bundlePath(GetParam().bundle);
        std::ifstream file(bundle + "/Contents/Resources/moduleinfo.json", std::ios::binary);
        ASSERT_TRUE(file) << "no moduleinfo.json in " << bundle;
        std::stringstream text;
        text << file.rdbuf();
        // The file is parsed before the module is loaded, so malformed JSON is reported on its
        // own, with its text.
        ASSERT_TRUE(JsonReader(text.str()).read(info)) << "not well-formed JSON:\n" << text.str();
        module = std::make_unique<vthost::LoadedModule>(bundle, true);
        ASSERT_TRUE(module->ok()) << module->error();
        factory = module->factory();
        ASSERT_NE(factory, nullptr);
    }

    Json info;
    std::unique_ptr<vthost::LoadedModule> module;
    Steinberg_IPluginFactory3* factory = nullptr;
};

TEST_P(ModuleInfoTest, FactoryInformationIsTheFactorysOwn) {
    Steinberg_PFactoryInfo fi{};
    ASSERT_EQ(factory->lpVtbl->getFactoryInfo(factory, &fi), Steinberg_kResultOk);
    EXPECT_EQ(info.keys(), (std::set<std::string>{"Name", "Version", "Factory Info", "Classes"}));
    EXPECT_EQ(info["Name"].text, GetParam().bundle);

    const Json& f = info["Factory Info"];
    EXPECT_EQ(f.keys(), (std::set<std::string>{"Vendor", "URL", "E-Mail", "Flags"}));
    EXPECT_EQ(f["Vendor"].text, fi.vendor);
    EXPECT_EQ(f["URL"].text, fi.url);
    EXPECT_EQ(f["E-Mail"].text, fi.email);
    const Json& flags = f["Flags"];
    // Fatal, because a missing flag would read as false below and agree with a cleared bit.
    ASSERT_EQ(flags.keys(),
              (std::set<std::string>{"Unicode", "Classes Discardable", "Component Non Discardable"}));
    EXPECT_EQ(flags["Unicode"].boolean, (fi.flags & Steinberg_PFactoryInfo_FactoryFlags_kUnicode) != 0);
    EXPECT_EQ(flags["Classes Discardable"].boolean,
              (fi.flags & Steinberg_PFactoryInfo_FactoryFlags_kClassesDiscardable) != 0);
    EXPECT_EQ(flags["Component Non Discardable"].boolean,
              (fi.flags & Steinberg_PFactoryInfo_FactoryFlags_kComponentNonDiscardable) != 0);
}

TEST_P(ModuleInfoTest, ClassesAreWhatGetClassInfoUnicodeGives) {
    Steinberg_PFactoryInfo fi{};
    ASSERT_EQ(factory->lpVtbl->getFactoryInfo(factory, &fi), Steinberg_kResultOk);
    const Json& classes = info["Classes"];
    // A missing "Classes" would otherwise look like an empty list.
    ASSERT_EQ(classes.kind, Json::Array);
    // Equal counts also keep every index in the loop within what the factory offers.
    ASSERT_EQ(static_cast<int>(classes.items.size()), factory->lpVtbl->countClasses(factory));

    for (size_t index = 0; index < classes.items.size(); ++index) {
        SCOPED_TRACE(index);
        Steinberg_PClassInfoW c{};
        ASSERT_EQ(factory->lpVtbl->getClassInfoUnicode(factory, static_cast<Steinberg_int32>(index), &c),
                  Steinberg_kResultOk);
        const Json& j = classes.items[index];
        std::set<std::string> keys = {"CID",        "Category",    "Name",        "Vendor",   "Version",
                                      "SDKVersion", "Class Flags", "Cardinality", "Snapshots"};
        const std::vector<std::string> sub = splitAtBar(c.subCategories);
        if (!sub.empty()) keys.insert("Sub Categories");  // left out when there are none
        EXPECT_EQ(j.keys(), keys);

        EXPECT_EQ(j["CID"].text, notationHex(c.cid));
        EXPECT_EQ(j["Category"].text, c.category);
        EXPECT_EQ(j["Name"].text, utf8(c.name, 64));
        // A class without a vendor of its own is listed under the factory's.
        const std::string vendor = utf8(c.vendor, 64);
        EXPECT_EQ(j["Vendor"].text, vendor.empty() ? std::string(fi.vendor) : vendor);
        EXPECT_EQ(j["Version"].text, utf8(c.version, 64));
        EXPECT_EQ(j["SDKVersion"].text, utf8(c.sdkVersion, 64));
        std::vector<std::string> listed;
        // Without the key this loop runs over an empty list, so one comparison covers classes with
        // and without subcategories.
        for (const Json& item : j["Sub Categories"].items) listed.push_back(item.text);
        EXPECT_EQ(listed, sub);
        // The kind is checked because a value of another kind leaves number at 0, which a class
        // without flags would match.
        EXPECT_EQ(j["Class Flags"].kind, Json::Number);
        EXPECT_EQ(j["Class Flags"].number, static_cast<long long>(c.classFlags));
        EXPECT_EQ(j["Cardinality"].number, c.cardinality);
        EXPECT_EQ(j["Snapshots"].kind, Json::Array);
        EXPECT_TRUE(j["Snapshots"].items.empty());
        // The version at the top of the file has to be that of the first class.
        if (index == 0) {
            EXPECT_EQ(info["Version"].text, utf8(c.version, 64));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ModuleInfoTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return editionName(info.param); });

}  // namespace
