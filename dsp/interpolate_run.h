// The interpolation kernel of the block loop, in each build the processor
// can run: y[i] = a[i] + f * (b[i] - a[i]).
#ifndef VT_INTERPOLATE_RUN_H
#define VT_INTERPOLATE_RUN_H

#include <stdint.h>

#include "delay_line_kernels.h"

// y overlaps neither operand; the operands may overlap each other.
typedef void (*interpolateRunFn)(float* __restrict y, const float* a, const float* b, float f, uint64_t n);

// The build of the kernel for a kernel that runs here (delayLineKernelRuns).
interpolateRunFn interpolateRunFor(delayLineKernel kernel);

// The build chosen when the module was loaded.
extern interpolateRunFn interpolateRunInUse;

#endif
