/*
 * Keeps recent log lines in memory and echoes each one when a stream is set.
 */
#include "engine/services/Engine_Log.h"

namespace eng {

void Engine_Log::Write(Level level, std::string_view text) {
    // Drop the older half at once, so trimming costs nothing per line on average.
    if (lines_.size() >= kKept)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(kKept / 2));
    // With kKept at 10000, a write that finds 10000 lines drops 5000 and leaves 5001.
    lines_.push_back({level, std::string(text)});
    if (echo_) {
        // Indexed by Level, so the order must match Info, Warning, Error.
        static const char* const kPrefix[] = {"", "warning: ", "error: "};
        // The view need not end in a null, so its length is passed as the precision.
        std::fprintf(echo_, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
        std::fflush(echo_);
    }
}

bool Engine_Log::Contains(std::string_view text) const { return Count(text) > 0; }

size_t Engine_Log::Count(std::string_view text) const {
    size_t n = 0;
    for (const Line& line : lines_)
        if (line.Text == text)
            ++n;
    return n;
}

}  // namespace eng
