// VST3 itself may.
#include "vst3_class_ids.h"
#define OWN_ID STEINBERG_UID(1, 2, 3, 4)
