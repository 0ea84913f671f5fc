// Fuzzes the invariant number reader and writer behind shape strings and content values.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/services/Number_Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using eng::Number_Text;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    float value = 0;
    if (Number_Text::Parse_Float(text, value)) {
        if (!std::isfinite(value))
            std::abort();  // the reader promises finite numbers only
        float again = 0;
        if (!Number_Text::Parse_Float(Number_Text::Format_Float(value), again))
            std::abort();
    }
    int integer = 0;
    if (Number_Text::Parse_Int(text, integer)) {
        int again = 0;
        if (!Number_Text::Parse_Int(Number_Text::Format_Int(integer), again) || again != integer)
            std::abort();
    }

    // The first four bytes as a float: what the writer prints must read back, and for normal
    // numbers seven digits are enough to print the same text again.
    if (size >= sizeof(float)) {
        float bits;
        std::memcpy(&bits, data, sizeof bits);
        const std::string written = Number_Text::Format_Float(bits);
        float back = 0;
        const bool parsed = Number_Text::Parse_Float(written, back);
        if (parsed != std::isfinite(bits))
            std::abort();
        if (parsed && std::fabs(bits) >= FLT_MIN && Number_Text::Format_Float(back) != written)
            std::abort();
    }
    return 0;
}
