// The folders the entry derives from the module file's name: bindir, the
// module's folder, and datadir, the bundle's Resources folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "module/paths.h"
#include "vst3_platform.h"

#if VT_PLATFORM_POSIX
#include <unistd.h>
#endif

namespace {

// Checks how the module's file name is turned into its two folders, and how that name is obtained
// in the first place. split wraps moduleFolders, copies its heap results into a Folders value and
// frees them, so the table tests compare plain strings. The POSIX test builds a real folder tree
// with a symbolic link, while the Windows name lookup runs on any platform against fillFake, which
// also records how it was called. The last test joins both steps, passing a grown name on to
// split.
struct Folders {
    bool ok = false;
    std::string bindir, datadir;
};

// path is taken by value because moduleFolders gets a mutable pointer to its characters; the
// caller's text stays as it was.
Folders split(std::string path, char separator) {
    Folders f;
    char* bindir = nullptr;
    char* datadir = nullptr;
    f.ok = moduleFolders(path.data(), separator, &bindir, &datadir);
    if (f.ok) {
        f.bindir = bindir;
        f.datadir = datadir;
    } else {
        // A failure must leave both outputs null, so a caller has nothing to free.
        EXPECT_EQ(bindir, nullptr);
        EXPECT_EQ(datadir, nullptr);
    }
    // Freeing null does nothing, so the success and failure paths share this cleanup.
    free(bindir);
    free(datadir);
    return f;
}

// For "/a/y.so" the cut at the last separator gives "/a"; the cut at the one before leaves an
// empty text, and "/Resources" follows it.
TEST(ModuleFolders, SplitAtTheLastTwoSeparators) {
    struct Case {
        const char* file;
        char separator;
        bool ok;
        const char* bindir;
        const char* datadir;
    } cases[] = {
        {"/opt/x/y.vst3/Contents/plat/y.so", '/', true, "/opt/x/y.vst3/Contents/plat",
         "/opt/x/y.vst3/Contents/Resources"},
        {"/a/y.so", '/', true, "/a", "/Resources"},
        {"C:\\VST3\\y.vst3\\Contents\\x86_64-win\\y.vst3", '\\', true,
         "C:\\VST3\\y.vst3\\Contents\\x86_64-win", "C:\\VST3\\y.vst3\\Contents\\Resources"},
        // Too few separators for the two cuts: the entry fails cleanly.
        {"/y.so", '/', false, "", ""},
        {"y.so", '/', false, "", ""},
        {"", '/', false, "", ""},
        {"C:\\y.vst3", '\\', false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Folders f = split(c.file, c.separator);
        EXPECT_EQ(f.ok, c.ok);
        EXPECT_EQ(f.bindir, c.bindir);
        EXPECT_EQ(f.datadir, c.datadir);
    }
}

// The POSIX entry canonicalises the module's name; the Windows entry takes
// the loader's name as it stands, so there is nothing to resolve there.
#if VT_PLATFORM_POSIX
TEST(ModuleFolders, ASymbolicLinkYieldsTheRealLocation) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("vt_paths_" + std::to_string(getpid()));
    fs::path plat = root / "real" / "y.vst3" / "Contents" / "x86_64-linux";
    fs::create_directories(plat);
    std::ofstream(plat / "y.so") << "module";
    fs::create_directories(root / "links");
    fs::create_symlink(plat / "y.so", root / "links" / "y.so");
    // The temporary folder may itself lie behind a symbolic link, so the expected paths start from
    // its resolved form.
    fs::path canonicalRoot = fs::canonical(root);

    char* bindir = nullptr;
    char* datadir = nullptr;
    ASSERT_TRUE(posixModuleFolders((root / "links" / "y.so").c_str(), &bindir, &datadir));
    EXPECT_EQ(std::string(bindir), (canonicalRoot / "real/y.vst3/Contents/x86_64-linux").string());
    EXPECT_EQ(std::string(datadir), (canonicalRoot / "real/y.vst3/Contents/Resources").string());
    free(bindir);
    free(datadir);

    // A name that does not exist cannot be resolved, so the call has to report failure.
    EXPECT_FALSE(posixModuleFolders((root / "links" / "missing.so").c_str(), &bindir, &datadir));
    fs::remove_all(root);
}
#endif

TEST(XAsprintf, FormatsIntoAnExactHeapText) {
    char* text = x_asprintf("%s/Resources", "/opt/y.vst3/Contents");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "/opt/y.vst3/Contents/Resources");
    free(text);
    // An empty result is still an allocated text that the caller frees, distinct from the null of
    // a failure.
    text = x_asprintf("%s", "");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    free(text);
}

// A stand-in for GetModuleFileNameA: copies as much of the name as fits,
// cut and zero-terminated, and returns the size when it had to cut.
struct FakeModuleName {
    std::string name;
    int calls = 0;
    uint32_t lastSize = 0;
    bool fail = false;
};

uint32_t fillFake(void* context, char* buffer, uint32_t size) {
    auto* fake = static_cast<FakeModuleName*>(context);
    fake->calls++;
    fake->lastSize = size;
    if (fake->fail) return 0;
    // A name as long as the buffer is cut too, since its closing zero needs one more byte: 259
    // characters fit into 260, 260 do not.
    if (fake->name.size() >= size) {
        memcpy(buffer, fake->name.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    memcpy(buffer, fake->name.c_str(), fake->name.size() + 1);
    return static_cast<uint32_t>(fake->name.size());
}

TEST(GrowingModuleName, DoublesTheBufferUntilTheNameFits) {
    struct Case {
        size_t length;
        int calls;
        // The buffer starts at 260 and doubles: a name of 1000 characters is cut at 260 and 520
        // and fits at 1040, on the third call.
        uint32_t finalSize;
    } cases[] = {{10, 1, 260}, {259, 1, 260}, {260, 2, 520}, {300, 2, 520}, {1000, 3, 1040}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        FakeModuleName fake;
        // The prefix takes three characters, so length must be at least 3.
        fake.name = "C:\\" + std::string(c.length - 3, 'n');
        char* name = growingModuleName(fillFake, &fake);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name), fake.name);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_EQ(fake.lastSize, c.finalSize);
        free(name);
    }
}

TEST(GrowingModuleName, AZeroResultFails) {
    FakeModuleName fake;
    fake.fail = true;
    EXPECT_EQ(growingModuleName(fillFake, &fake), nullptr);
    // Zero means failure, not a short buffer, so there must be no second try.
    EXPECT_EQ(fake.calls, 1);
}

// The folders of a long Windows module name, as DllMain derives them.
TEST(GrowingModuleName, LongWindowsNameGivesItsFolders) {
    FakeModuleName fake;
    // The 280 letters alone exceed the first buffer of 260, so the name only arrives whole if the
    // buffer grows.
    std::string base = "C:\\" + std::string(280, 'p') + "\\y.vst3\\Contents\\x86_64-win";
    fake.name = base + "\\y.vst3";
    char* name = growingModuleName(fillFake, &fake);
    ASSERT_NE(name, nullptr);
    Folders f = split(name, '\\');
    free(name);
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.bindir, base);
    EXPECT_EQ(f.datadir, "C:\\" + std::string(280, 'p') + "\\y.vst3\\Contents\\Resources");
}

}  // namespace
