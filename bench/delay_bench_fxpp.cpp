// The object-wrapper edition's block process.
#include "delay_effect.h"
#include "delay_bench.h"

BENCHMARK(benchDelayProcess<delayEffect>)->Name("fxpp_delay")->Apply(delayBenchArgs);
