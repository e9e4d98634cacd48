/* The binding is plain C: it must compile as C11 with every warning on, its
 * layout assertions included. */
#include "vst3.h"

int bindingTableLength(void) {
    return (int)(sizeof(Steinberg_Vst_IEditControllerVtbl) / sizeof(void*));
}
