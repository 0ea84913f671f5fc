// The one entry point of neon-bench; each *_bench.cpp registers its own groups.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
