// Planted: the CLAP descriptor reaching for VST3 class ids.
#include "vst3_class_ids.h"
