/*
 * Turns a flat JSON object into a map from names to text, read from a string or a file. A load
 * clears the old values first, so a failed one never leaves them behind.
 */
#include "engine/services/Remote_Values.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/Log_Text.h"

namespace eng {

bool Remote_Values::Load_Text(const std::string& text, std::string& problem) {
    values_.clear();
    // With exceptions off, a syntax error yields a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded())
        return problem = "not valid JSON", false;
    if (!doc.is_object())
        return problem = "not a JSON object of names and values", false;
    bool all_good = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_string())
            values_[it.key()] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            values_[it.key()] = v.dump();
        else {
            // Only the first bad value is reported; the loop goes on to collect the good ones.
            if (all_good)
                problem = "\"" + Log_Text::Escaped(it.key()) + "\" is not a number, string or boolean";
            all_good = false;
        }
    }
    return all_good;
}

bool Remote_Values::Load_File(const std::filesystem::path& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        values_.clear();
        problem = "cannot read " + path.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (Load_Text(text.str(), problem))
        return true;
    // Puts the path before the reason Load_Text gave.
    problem = path.string() + ": " + problem;
    return false;
}

const std::string* Remote_Values::Find(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace eng
