// Json_Direct_Parser: parses well-formed JSON text straight into nlohmann::json, several times faster than nlohmann's reader.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace eng {

// Parses `text` into `out` and returns true, with exactly the value nlohmann::json::parse gives
// for it: the same types (signed, unsigned and float numbers included), the same numbers, the
// same strings, and the last value of a repeated key. Returns false, `out` then unspecified, for
// any text it does not take: every malformed one, and a few well-formed ones it leaves to
// nlohmann (nesting deeper than `max_depth`, integers of more than 18 digits, numbers that do not
// read back under the current locale). The caller then parses with nlohmann, which has the last
// word and says what is wrong, so that content is read one way whichever path took it.
bool Parse_Json_Direct(std::string_view text, nlohmann::json& out, int max_depth);

}  // namespace eng
