// The one entry point of neon-bench; each bench/*.cpp adds its own benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
