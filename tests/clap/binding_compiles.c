/* The CLAP binding is plain C: it must compile as C11 with every warning on
 * and pedantic errors, its layout assertions included. */
#include "clap.h"

int clapBindingPluginTableLength(void) { return (int)(sizeof(clap_plugin) / sizeof(void*)); }
