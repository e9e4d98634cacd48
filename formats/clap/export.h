// Marks the module's one exported symbol, clap_entry; everything else is
// hidden (Linux and macOS also pin the list at link time).
#ifndef VT_CLAP_EXPORT_H
#define VT_CLAP_EXPORT_H

#if defined(_WIN32)
#define VT_CLAP_EXPORT __declspec(dllexport)
#else
#define VT_CLAP_EXPORT __attribute__((visibility("default")))
#endif

#endif
