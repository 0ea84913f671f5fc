// Entry point of neon-bench; every bench/*.cpp adds its benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
