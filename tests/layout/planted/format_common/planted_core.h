// Planted: shared code reaching an effect core's own header through the include path.
#include "delay_effect.h"
