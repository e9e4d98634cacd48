// The module entry loaded as a host meets it, through a probe module built
// from the real entry sources: on Linux under the macOS names bundleEntry and
// bundleExit and in the macOS layout; on Windows through DllMain, also from a
// folder whose name is longer than the 260 characters of a first buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "vst3_platform.h"

#if VT_PLATFORM_WINDOWS
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

namespace fs = std::filesystem;

using ProbeFn = void (*)(const char**, const char**, int32_t*);

struct ProbeState {
    std::string bindir, datadir;
    bool hasBindir = false, hasDatadir = false;
    int32_t refs = 0;
};

ProbeState readProbe(ProbeFn probe) {
    const char* bindir = nullptr;
    const char* datadir = nullptr;
    ProbeState s;
    probe(&bindir, &datadir, &s.refs);
    s.hasBindir = bindir != nullptr;
    s.hasDatadir = datadir != nullptr;
    if (bindir) s.bindir = bindir;
    if (datadir) s.datadir = datadir;
    return s;
}

#if VT_PLATFORM_POSIX

// The probe in a bundle laid out as on macOS: NAME.vst3/Contents/MacOS/NAME.
class MacEntryNames : public ::testing::Test {
  protected:
    void SetUp() override {
        handle = dlopen(VT_ENTRY_PROBE_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "bundleEntry"));
        exitFn = reinterpret_cast<bool (*)()>(dlsym(handle, "bundleExit"));
        probe = reinterpret_cast<ProbeFn>(dlsym(handle, "vtProbeModuleState"));
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(exitFn, nullptr);
        ASSERT_NE(probe, nullptr);
    }
    void TearDown() override {
        if (handle) dlclose(handle);
    }
    void* handle = nullptr;
    bool (*entry)(void*) = nullptr;
    bool (*exitFn)() = nullptr;
    ProbeFn probe = nullptr;
};

TEST_F(MacEntryNames, OnlyTheMacNamesAreThere) {
    EXPECT_EQ(dlsym(handle, "ModuleEntry"), nullptr);
    EXPECT_EQ(dlsym(handle, "ModuleExit"), nullptr);
}

TEST_F(MacEntryNames, EntryFindsMacOSAndResourcesAndExitsNest) {
    const fs::path contents = fs::canonical(VT_ENTRY_PROBE_FILE).parent_path().parent_path();
    ASSERT_TRUE(entry(nullptr));
    ProbeState s = readProbe(probe);
    EXPECT_EQ(s.refs, 1);
    EXPECT_EQ(s.bindir, (contents / "MacOS").string());
    EXPECT_EQ(s.datadir, (contents / "Resources").string());

    ASSERT_TRUE(entry(nullptr));  // nested: counted, nothing recomputed
    EXPECT_TRUE(exitFn());        // still entered once
    EXPECT_TRUE(readProbe(probe).hasBindir);
    EXPECT_FALSE(exitFn());  // the final exit frees both folders
    s = readProbe(probe);
    EXPECT_EQ(s.refs, 0);
    EXPECT_FALSE(s.hasBindir);
    EXPECT_FALSE(s.hasDatadir);

    EXPECT_TRUE(exitFn());  // an exit without an entry answers true
    EXPECT_EQ(readProbe(probe).refs, -1);
    EXPECT_TRUE(entry(nullptr));  // back to 0, nothing computed
    EXPECT_FALSE(readProbe(probe).hasBindir);
}

#else

std::string backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The extended form of a full name, \\?\C:\..., which lifts the 260-character
// limit of plain names. The files are handled with the system's own calls,
// which all take that form.
std::wstring extended(const std::string& path) {
    std::wstring wide = L"\\\\?\\";
    for (char c : backslashed(path)) wide += static_cast<wchar_t>(c);
    return wide;
}

// Copies the probe module into <bundleCopy>/Contents/x86_64-win, loads it
// from there and checks the folders DllMain derived from the module's own
// full name; then removes what it made.
void loadFromAndCheck(const std::string& scratch, const std::string& relativeBundle) {
    const std::string bundleCopy = scratch + "\\" + relativeBundle;
    const std::string folder = bundleCopy + "\\Contents\\x86_64-win";
    const std::string file = folder + "\\vt_entry_probe.vst3";
    std::vector<std::string> made;  // folders created, outermost first
    for (size_t at = scratch.size(); at != std::string::npos; at = folder.find('\\', at + 1)) {
        const std::string dir = folder.substr(0, at);
        if (CreateDirectoryW(extended(dir).c_str(), nullptr)) made.push_back(dir);
    }
    if (CreateDirectoryW(extended(folder).c_str(), nullptr)) made.push_back(folder);
    ASSERT_TRUE(CopyFileW(extended(VT_ENTRY_PROBE_FILE).c_str(), extended(file).c_str(), FALSE))
        << "copy error " << GetLastError() << ": " << file;

    HMODULE module = LoadLibraryW(extended(file).c_str());
    const DWORD error = GetLastError();
    ProbeState s;
    if (module != nullptr) {
        auto probe =
            reinterpret_cast<ProbeFn>(reinterpret_cast<void*>(GetProcAddress(module, "vtProbeModuleState")));
        if (probe != nullptr) s = readProbe(probe);
        FreeLibrary(module);
    }
    DeleteFileW(extended(file).c_str());
    for (auto dir = made.rbegin(); dir != made.rend(); ++dir) RemoveDirectoryW(extended(*dir).c_str());

    if (module == nullptr && file.size() >= MAX_PATH)
        GTEST_SKIP() << "this Windows (or Wine) loads no module from a path of " << file.size()
                     << " characters: error " << error;
    ASSERT_NE(module, nullptr) << "LoadLibrary error " << error << ": " << file;
    EXPECT_EQ(s.refs, 1);  // one attach per load
    ASSERT_TRUE(s.hasBindir && s.hasDatadir);
    // Windows names are compared without regard to case (the drive letter).
    EXPECT_EQ(_stricmp(s.bindir.c_str(), folder.c_str()), 0) << s.bindir;
    EXPECT_EQ(_stricmp(s.datadir.c_str(), (bundleCopy + "\\Contents\\Resources").c_str()), 0) << s.datadir;
}

std::string scratchFolder() {
    const std::string scratch = backslashed(VT_ENTRY_PROBE_SCRATCH);
    CreateDirectoryW(extended(scratch).c_str(), nullptr);
    return scratch;
}

TEST(WindowsEntry, AttachFindsTheBundlesFolders) {
    loadFromAndCheck(scratchFolder(), "short\\vt_entry_probe.vst3");
}

// The module's name no longer fits the first 260-byte buffer: DllMain must
// grow it and still derive the right folders.
TEST(WindowsEntry, AttachFromAFolderLongerThan260Characters) {
    std::string relative = "long";
    for (int i = 0; i < 4; ++i) relative += "\\" + std::string(70, static_cast<char>('a' + i));
    relative += "\\vt_entry_probe.vst3";
    const std::string scratch = scratchFolder();
    ASSERT_GT(scratch.size() + relative.size(), 300u);
    loadFromAndCheck(scratch, relative);
}

#endif

}  // namespace
