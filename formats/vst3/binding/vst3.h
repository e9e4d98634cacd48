/* The whole binding in one include. */
#ifndef VT_VST3_H
#define VT_VST3_H

#include "vst3_base.h"
#include "vst3_component.h"
#include "vst3_controller.h"
#include "vst3_factory.h"
#include "vst3_processor.h"
#include "vst3_stream.h"

#endif
