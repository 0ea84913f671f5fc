// Fuzzes the runner's command line (arguments separated by NUL bytes): every value it accepts is
// inside the range the option promises, and every refusal says why in a bounded message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Desktop_Options.h"
#include "app/Sim_Options.h"
#include "engine/services/Log_Text.h"

namespace {
// A message is its own words and at most two values from outside, each escaped and cut by
// Log_Text: up to four characters for each of the bytes it shows, then the cut's mark and size.
constexpr size_t kMax_Message = 120 + 2 * (4 * eng::Log_Text::kShown + 32);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    neon::Sim_Options options;
    std::string error;
    if (neon::Sim_Options::Parse(args, options, error)) {
        using O = neon::Sim_Options;
        if (!(options.Dt >= O::kMin_Dt && options.Dt <= O::kMax_Dt))
            std::abort();
        if (options.Frames < -1 || options.Frames > O::kMax_Frames)
            std::abort();
        if (options.Game.Start_Level < -1 || options.Game.Start_Level > O::kMax_Level)
            std::abort();
        if (options.Bot_Levels > 0 && (options.Frames >= 0 || !options.Script_Path.empty()))
            std::abort();
        if (options.Game.Auto_Bend < -1 || options.Game.Auto_Bend > 1)
            std::abort();
    } else if (error.empty() || error.size() > kMax_Message) {
        std::abort();
    }
    neon::Desktop_Options desktop;
    std::string desktop_error;
    if (!neon::Desktop_Options::Parse(args, desktop, desktop_error) &&
        (desktop_error.empty() || desktop_error.size() > kMax_Message))
        std::abort();
    return 0;
}
