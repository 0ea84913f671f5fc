// Fuzzes the runner's command line (arguments separated by NUL bytes): every value it accepts is
// inside the range the option promises, and every refusal says why in a bounded message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Desktop_Options.h"
#include "app/Sim_Options.h"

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
    } else if (error.empty() || error.size() > 400) {
        std::abort();
    }
    neon::Desktop_Options desktop;
    std::string desktop_error;
    if (!neon::Desktop_Options::Parse(args, desktop, desktop_error) &&
        (desktop_error.empty() || desktop_error.size() > 400))
        std::abort();
    return 0;
}
