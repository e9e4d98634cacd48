// The plain-glue edition's block process.
#include "delay_effect.h"
#include "delay_bench.h"

BENCHMARK(benchDelayProcess<delayEffect>)->Name("fx_delay")->Apply(delayBenchArgs);
