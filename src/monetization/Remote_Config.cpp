/*
 * Turns the provider's remote values into the game's settings. From starts with the defaults and
 * hands each field to Read, which overwrites it only when the value exists, parses as an int and
 * lies in its range.
 */
#include "monetization/Remote_Config.h"

#include <string>

#include "engine/services/Engine_Log.h"
#include "engine/services/Log_Text.h"
#include "engine/services/Number_Text.h"
#include "engine/services/Remote_Values.h"

namespace neon {

namespace {
void Read(const eng::Remote_Values& values, eng::Engine_Log& log, const char* name, int min, int max,
          int& field) {
    // On entry field still holds the default, so the text is built first and shared by the three
    // early returns.
    const std::string kept = "; default " + std::to_string(field) + " kept";
    const std::string* text = values.Find(name);
    if (!text) {
        log.Warning(std::string("Remote config: no value for \"") + name + "\"" + kept);
        return;
    }
    // Read as any integer is (a sign and surrounding spaces allowed), as the provider's own
    // values would be.
    int v = 0;
    if (!eng::Number_Text::Parse_Int(*text, v)) {
        log.Warning(std::string("Remote config: \"") + name + "\" is not a whole number (\"" +
                    eng::Log_Text::Escaped(*text) + "\")" + kept);
        return;
    }
    // Both limits are allowed: for progression, 1 and 3 pass and 9 is refused.
    if (v < min || v > max) {
        log.Warning(std::string("Remote config: \"") + name + "\" = " + eng::Log_Text::Escaped(*text) +
                    " is outside " + std::to_string(min) + " to " + std::to_string(max) + kept);
        return;
    }
    field = v;
}
}  // namespace

Remote_Config Remote_Config::From(const eng::Remote_Values& values, eng::Engine_Log& log) {
    Remote_Config c;
    Read(values, log, "progression", 1, 3, c.progression);
    Read(values, log, "customer", 0, 1, c.customer);
    Read(values, log, "autobend", 0, 1, c.autobend);
    return c;
}

}  // namespace neon
