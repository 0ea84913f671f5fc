// Fuzzes the direct JSON parse against nlohmann's: whatever it takes, nlohmann takes too with the
// very same value and types, and whatever nlohmann refuses, it declines.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/scene/Json_Direct_Parser.h"
#include "engine/scene/Json_Same.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json direct;
    const bool taken = eng::Parse_Json_Direct(text, direct, 64);
    const nlohmann::json reference = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (taken && (reference.is_discarded() || !eng::Json_Same(direct, reference)))
        std::abort();
    return 0;
}
