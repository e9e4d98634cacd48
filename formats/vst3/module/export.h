// Marks the module's entry points as exported; everything else is hidden.
#ifndef VT_MODULE_EXPORT_H
#define VT_MODULE_EXPORT_H

#include "vst3_platform.h"

#if VT_PLATFORM_WINDOWS
#define VT_EXPORT __declspec(dllexport)
#else
#define VT_EXPORT __attribute__((visibility("default")))
#endif

#endif
