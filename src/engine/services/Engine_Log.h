// Engine_Log: levelled log lines, kept for tests and optionally echoed to a stream.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine_Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level Severity;
        std::string Text;
    };

    void Info(std::string_view text) { Write(Level::Info, text); }
    void Warning(std::string_view text) { Write(Level::Warning, text); }
    void Error(std::string_view text) { Write(Level::Error, text); }
    void Write(Level level, std::string_view text);

    // Echo every line to `stream` (null: keep quiet). Lines are kept either way.
    void Echo_To(std::FILE* stream) { echo_ = stream; }
    // The most recent lines (at most kKept; older ones are dropped so a long session's log
    // cannot grow without bound).
    const std::vector<Line>& Lines() const { return lines_; }
    static constexpr size_t kKept = 10000;
    // Whether any kept line equals `text` exactly.
    bool Contains(std::string_view text) const;
    // How many kept lines equal `text`.
    size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    std::FILE* echo_ = nullptr;
};

}  // namespace eng
