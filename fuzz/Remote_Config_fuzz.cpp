// Fuzzes the remote configuration: any text gives the three settings inside their ranges (the
// defaults where a value is unusable), and a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/services/Engine_Log.h"
#include "engine/services/Remote_Values.h"
#include "monetization/Remote_Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Remote_Values values;
    std::string problem;
    if (!values.Load_Text(text, problem) && problem.empty())
        std::abort();
    eng::Engine_Log log;
    const neon::Remote_Config config = neon::Remote_Config::From(values, log);
    if (config.progression < 1 || config.progression > 3 || (config.customer != 0 && config.customer != 1) ||
        (config.autobend != 0 && config.autobend != 1))
        std::abort();
    return 0;
}
