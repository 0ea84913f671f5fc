// Log_Text: text from outside the program (saved records, remote values, file contents) made safe to echo in a log line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// A value echoed in a log line must not be able to start a line of its own (a newline), hide
// what follows (a carriage return, a terminal escape, a right-to-left override) or flood the log
// (a megabyte record). Every byte sequence is accepted: valid UTF-8 stays readable, anything else
// is shown byte by byte.
//
// Escapes: \\ \" \n \r \t; other control bytes and bytes that are not valid UTF-8 as \xHH;
// C1 controls, line and paragraph separators and bidirectional controls as \uHHHH.
// A value longer than `shown` bytes is cut at the last whole character that fits and marked with
// "..." and its full size: `abc... (5000 bytes)`.
class Log_Text {
public:
    static constexpr size_t kShown = 80;

    // `value` escaped and bounded, for a place whose line already shows where the value starts
    // and ends (inside quotes of its own, or last on a line of fixed form).
    static std::string Escaped(std::string_view value, size_t shown = kShown);
    // `value` escaped and bounded, in double quotes: `"abc"`, or `"abc..." (5000 bytes)` when cut.
    static std::string Quoted(std::string_view value, size_t shown = kShown);

private:
    // Appends the escaped form of at most `shown` bytes of `value` to `out`; returns how many
    // bytes of `value` it covered.
    static size_t Append_Escaped(std::string& out, std::string_view value, size_t shown);
};

}  // namespace eng
