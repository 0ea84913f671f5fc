// ENG_ASSERT: checks of the engine's own invariants, on in debug, test and sanitizer builds.
#pragma once

namespace eng {

// Prints the failed condition with its place and message to stderr, then aborts.
[[noreturn]] void Assert_Failed(const char* condition, const char* message, const char* file, int line);

}  // namespace eng

// ENG_ASSERT(condition, "message"): a broken invariant (a dead handle dereferenced, a registry
// entry missing) stops the program at the fault instead of corrupting memory later. Compiled in
// when NEON_ASSERTS is set (CMake option of the same name: on for Debug and for ./test's builds);
// otherwise the condition is not evaluated.
#if defined(NEON_ASSERTS) && NEON_ASSERTS
#define ENG_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::eng::Assert_Failed(#condition, message, __FILE__, __LINE__))
#else
#define ENG_ASSERT(condition, message) static_cast<void>(0)
#endif
