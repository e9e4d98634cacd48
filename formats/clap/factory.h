// The module's one factory (factory.cpp), handed out by clap_entry.
#ifndef VT_CLAP_FACTORY_OBJECT_H
#define VT_CLAP_FACTORY_OBJECT_H

#include "clap.h"

extern const clap_plugin_factory clapFactory;

#endif
