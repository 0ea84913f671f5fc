// Fuzzes the runner's script reader: any text gives steps within their bounds or a short
// message naming the line, never a crash or an echo of a huge input.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Sim_Options.h"
#include "app/Sim_Script.h"
#include "engine/services/Log_Text.h"

namespace {
// A message is its own words and at most two values from outside, each escaped and cut by
// Log_Text: up to four characters for each of the bytes it shows, then the cut's mark and size.
constexpr size_t kMax_Message = 120 + 2 * (4 * eng::Log_Text::kShown + 32);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    neon::Sim_Script script;
    std::string error;
    if (!neon::Sim_Script::Parse(text, script, error)) {
        if (error.rfind("script line ", 0) != 0 || error.size() > kMax_Message)
            std::abort();
        return 0;
    }
    if (!error.empty())
        std::abort();
    for (const auto& step : script.Steps()) {
        using Kind = neon::Sim_Script::Step::Kind;
        if (step.Line < 1)
            std::abort();
        if (step.Type == Kind::Wait && !(step.Seconds >= 0 && step.Seconds <= neon::Sim_Script::kMax_Wait))
            std::abort();
        if (step.Type == Kind::Frames && (step.Count < 0 || step.Count > neon::Sim_Options::kMax_Frames))
            std::abort();
        if ((step.Type == Kind::Down || step.Type == Kind::Drag || step.Type == Kind::Up) &&
            !(std::isfinite(step.Point.x) && std::isfinite(step.Point.y)))
            std::abort();
        if ((step.Type == Kind::Press || step.Type == Kind::Touch) &&
            (step.Path.empty() || step.Path.size() > neon::Sim_Script::kMax_Line))
            std::abort();
    }
    return 0;
}
