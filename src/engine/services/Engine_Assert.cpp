/*
 * Reports a broken invariant and ends the program, flushing first because abort need not flush
 * open streams.
 */
#include "engine/services/Engine_Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

void Assert_Failed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
