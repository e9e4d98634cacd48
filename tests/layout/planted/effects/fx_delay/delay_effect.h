// Planted: an effect core including the VST3 binding.
#include "vst3.h"
