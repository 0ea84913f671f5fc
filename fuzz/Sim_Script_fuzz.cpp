// Fuzzes the runner's script reader: any text gives steps within their bounds or a short
// message naming the line, never a crash or an echo of a huge input.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Sim_Options.h"
#include "app/Sim_Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    neon::Sim_Script script;
    std::string error;
    if (!neon::Sim_Script::Parse(text, script, error)) {
        if (error.rfind("script line ", 0) != 0 || error.size() > 400)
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
