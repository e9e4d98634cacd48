// Writes what hosts read of each built module without playing it, as text:
// the VST3 factory and class records and the controller's parameter records,
// each record's bytes in hex (so zero-filled tails count too), and the CLAP
// descriptor and parameter records. A test compares the output with the
// files saved from the release the shipped plug-in must stay identical to.
//
//   vt_descriptor_dump vst3 <module file> | clap <module file>
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "clap.h"
#include "vst3.h"

namespace {

// Loads one built plug-in module, walks its factory the way a host would and prints each record to
// standard output. The entry point picks the VST3 or CLAP walk from its first argument; both walks
// print raw records through the same hex printer, which starts a new row before every 32nd byte,
// so a 40-byte record gives rows of 32 and 8. Records are zeroed before the plug-in fills them, so
// bytes it leaves alone print as 00 instead of stack leftovers, and runs stay comparable.
void hexLine(const char* label, const void* bytes, size_t size) {
    printf("%s:", label);
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) printf("%s%02x", i % 32 == 0 ? "\n  " : "", p[i]);
    printf("\n");
}

// Returns 0 once all classes are written, or 1 when the factory symbol is missing or a controller
// can't be created.
int dumpVst3(void* module) {
    using getFactory = Steinberg_IPluginFactory3* (*)();
    using entry = bool (*)(void*);
    // The module's entry function runs before the factory is requested and receives the dlopen
    // handle. A module without that symbol is still dumped.
    if (auto moduleEntry = reinterpret_cast<entry>(dlsym(module, "ModuleEntry"))) moduleEntry(module);
    auto get = reinterpret_cast<getFactory>(dlsym(module, "GetPluginFactory"));
    if (!get) return 1;
    Steinberg_IPluginFactory3* factory = get();
    Steinberg_PFactoryInfo info;
    memset(&info, 0, sizeof info);
    factory->lpVtbl->getFactoryInfo(factory, &info);
    hexLine("factory", &info, sizeof info);
    const Steinberg_int32 count = factory->lpVtbl->countClasses(factory);
    printf("classes: %d\n", count);
    for (Steinberg_int32 i = 0; i < count; ++i) {
        Steinberg_PClassInfo c1;
        Steinberg_PClassInfo2 c2;
        Steinberg_PClassInfoW cw;
        memset(&c1, 0, sizeof c1);
        memset(&c2, 0, sizeof c2);
        memset(&cw, 0, sizeof cw);
        // The three calls run before printf prints, in an order C++ leaves open; each fills its
        // own record, so the order doesn't affect the output. The numbers printed are their result
        // codes.
        printf("class %d: %d %d %d\n", i, factory->lpVtbl->getClassInfo(factory, i, &c1),
               factory->lpVtbl->getClassInfo2(factory, i, &c2),
               factory->lpVtbl->getClassInfoUnicode(factory, i, &cw));
        hexLine("  info", &c1, sizeof c1);
        hexLine("  info2", &c2, sizeof c2);
        hexLine("  infoW", &cw, sizeof cw);
        // Only controller classes have parameters to list. If getClassInfo wrote nothing, the
        // zeroed category is an empty string and the class is skipped here.
        if (strcmp(c1.category, "Component Controller Class") != 0) continue;
        void* object = nullptr;
        // The class id is passed as raw bytes, not as zero-terminated text; the casts only satisfy
        // the interface's string type.
        if (factory->lpVtbl->createInstance(factory, reinterpret_cast<const char*>(c1.cid),
                                            reinterpret_cast<const char*>(Steinberg_Vst_IEditController_iid),
                                            &object) != Steinberg_kResultOk)
            return 1;
        auto* controller = static_cast<Steinberg_Vst_IEditController*>(object);
        controller->lpVtbl->initialize(controller, nullptr);
        const Steinberg_int32 params = controller->lpVtbl->getParameterCount(controller);
        printf("parameters: %d\n", params);
        for (Steinberg_int32 p = 0; p < params; ++p) {
            Steinberg_Vst_ParameterInfo record;
            memset(&record, 0, sizeof record);
            controller->lpVtbl->getParameterInfo(controller, p, &record);
            hexLine("  parameter", &record, sizeof record);
        }
        // terminate pairs with initialize and has to come before release gives up the reference.
        controller->lpVtbl->terminate(controller);
        controller->lpVtbl->release(controller);
    }
    return 0;
}

// Stands in for the host's extension lookup: every query gets null, so a plug-in sees a host with
// no extensions.
const void* noExtension(const clap_host*, const char*) { return nullptr; }
void noRequest(const clap_host*) {}

int dumpClap(void* module, const char* path) {
    auto* entry = static_cast<const clap_plugin_entry*>(dlsym(module, "clap_entry"));
    // CLAP requires init to succeed before get_factory may be called.
    if (!entry || !entry->init(path)) return 1;
    auto* factory = static_cast<const clap_plugin_factory*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
    const uint32_t count = factory->get_plugin_count(factory);
    printf("plugins: %u\n", count);
    // Declared outside the loop so that it outlives each plug-in created with its address.
    const clap_host host = {CLAP_VERSION_INIT, nullptr,   "dump",    "",       "", "1",
                            noExtension,       noRequest, noRequest, noRequest};
    for (uint32_t i = 0; i < count; ++i) {
        const clap_plugin_descriptor* d = factory->get_plugin_descriptor(factory, i);
        printf(
            "clap_version: %u.%u.%u\nid: %s\nname: %s\nvendor: %s\nurl: %s\nmanual_url: %s\n"
            "support_url: %s\nversion: %s\ndescription: %s\nfeatures:",
            d->clap_version.major, d->clap_version.minor, d->clap_version.revision, d->id, d->name, d->vendor,
            d->url, d->manual_url, d->support_url, d->version, d->description);
        // The feature list has no count; a null pointer ends it.
        for (const char* const* f = d->features; *f; ++f) printf(" %s", *f);
        printf("\n");
        const clap_plugin* plugin = factory->create_plugin(factory, &host, d->id);
        // A CLAP plug-in must be initialised before its extensions are queried.
        if (!plugin || !plugin->init(plugin)) return 1;
        auto* params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
        const uint32_t n = params->count(plugin);
        printf("parameters: %u\n", n);
        for (uint32_t p = 0; p < n; ++p) {
            clap_param_info info;
            memset(&info, 0, sizeof info);
            params->get_info(plugin, p, &info);
            hexLine("  parameter", &info, sizeof info);
        }
        plugin->destroy(plugin);
    }
    // Comes after the loop, when each plug-in has been destroyed.
    entry->deinit();
    return 0;
}

}  // namespace

// Exits with 2 for a wrong argument count or an unknown format, and 1 when loading or dumping
// fails. The module is loaded before the format is checked, so an unloadable file gives 1 whatever
// the format.
int main(int argc, char** argv) {
    if (argc != 3) return 2;
    // RTLD_NOW resolves function symbols at load, so an unresolved one is reported here, not
    // halfway through the dump.
    void* module = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    if (strcmp(argv[1], "vst3") == 0) return dumpVst3(module);
    if (strcmp(argv[1], "clap") == 0) return dumpClap(module, argv[2]);
    return 2;
}
