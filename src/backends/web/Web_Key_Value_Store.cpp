/*
 * Keeps int and string values in a memory cache backed by one browser localStorage item holding
 * JSON text. The constructor reads and decodes that item once, and the getters then answer from
 * the cache alone. Save merges new entries into a copy of the cache, writes the whole set, and
 * adopts the copy only when the browser accepts it. A store whose first read failed refuses every
 * Save.
 */
#include "backends/web/Web_Key_Value_Store.h"

#include <emscripten.h>

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/services/Log_Text.h"

namespace eng {

namespace {

// Encode writes this number and Decode accepts no other, so raising it makes existing saves
// unreadable unless Decode learns to take them.
constexpr int kFormat_Version = 1;

// Each returns a malloc'd text the caller frees. Read: "v" + the item's text, "n" for no item,
// "e" + the reason when storage cannot be reached (switched off, blocked by the privacy settings).
// Write: "" when stored, else the browser's reason (quota exceeded, storage refused).
// clang-format off
EM_JS(char*, neon_storage_read, (const char* item), {
    var result;
    try {
        var text = window.localStorage.getItem(UTF8ToString(item));
        // The prefix keeps a stored empty text ("v") apart from a missing item ("n").
        result = text === null ? "n" : "v" + text;
    } catch (e) {
        result = "e" + (e && e.name ? e.name + ": " + e.message : String(e));
    }
    var size = lengthBytesUTF8(result) + 1;
    var out = _malloc(size);
    stringToUTF8(result, out, size);
    return out;
});

EM_JS(char*, neon_storage_write, (const char* item, const char* text), {
    var result = "";
    try {
        window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
    } catch (e) {
        result = e && e.name ? e.name + ": " + e.message : String(e);
        // An empty result means success to the caller, so a failure without any text needs a
        // reason of its own.
        if (!result) result = "storage refused the write";
    }
    var size = lengthBytesUTF8(result) + 1;
    var out = _malloc(size);
    stringToUTF8(result, out, size);
    return out;
});
// clang-format on

std::string Take(char* text) {
    std::string s(text ? text : "");
    std::free(text);
    return s;
}

}  // namespace

// A missing item is a healthy, empty store. Storage that cannot be read, or text that does not
// decode, leaves the store unhealthy, so Save cannot overwrite a save that was not understood.
Web_Key_Value_Store::Web_Key_Value_Store(std::string item) : item_(std::move(item)) {
    const std::string answer = Take(neon_storage_read(item_.c_str()));
    if (answer.empty() || answer[0] == 'e') {
        problem_ = "browser storage cannot be used (" +
                   (answer.empty() ? std::string("no answer") : answer.substr(1)) + ")";
        return;
    }
    if (answer[0] == 'n') {
        healthy_ = true;
        return;
    }
    std::string error;
    if (!Decode(answer.substr(1), cache_, error)) {
        // Decode may have filled in some entries before it met a bad one.
        cache_.clear();
        problem_ =
            "the save in browser storage (item " + Log_Text::Escaped(item_) + ") is not readable: " + error;
        return;
    }
    healthy_ = true;
}

int Web_Key_Value_Store::Get_Int(const std::string& key, int fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end())
        return fallback;
    // A key that holds the other type gives null here and so the fallback, although Has_Key still
    // reports it.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string Web_Key_Value_Store::Get_String(const std::string& key, const std::string& fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end())
        return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool Web_Key_Value_Store::Has_Key(const std::string& key) const { return cache_.count(key) != 0; }

bool Web_Key_Value_Store::Save(const std::vector<Entry>& entries) {
    if (!healthy_)
        return false;
    // Working on a copy means that a bad entry or a refused write leaves the cache as it was.
    std::map<std::string, Value> next = cache_;
    for (const Entry& e : entries) {
        if (e.Key.empty()) {
            problem_ = "a save entry has an empty key";
            return false;
        }
        // The last entry wins when a key repeats, and it may change the key's type.
        next[e.Key] = e.Val;
    }
    const std::string refused = Take(neon_storage_write(item_.c_str(), Encode(next).c_str()));
    if (!refused.empty()) {
        // The store stays healthy after a refusal, so a later Save can try again.
        problem_ = "browser storage refused the save (" + refused + ")";
        return false;
    }
    cache_ = std::move(next);
    problem_.clear();
    return true;
}

// Sorts values by type into two objects: a = 1 and b = "x" become ints {"a":1} and strings
// {"b":"x"}. Decode relies on this split to restore the types.
std::string Web_Key_Value_Store::Encode(const std::map<std::string, Value>& values) {
    nlohmann::json ints = nlohmann::json::object(), strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else
            strings[key] = std::get<std::string>(value);
    }
    nlohmann::json j = {
        {"format", "neon-workshop save"}, {"version", kFormat_Version}, {"ints", ints}, {"strings", strings}};
    return j.dump();
}

bool Web_Key_Value_Store::Decode(const std::string& text, std::map<std::string, Value>& values,
                                 std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not JSON";
        return false;
    }
    if (j.value("format", std::string()) != "neon-workshop save" || !j.contains("version") ||
        !j["version"].is_number_integer()) {
        error = "not a save of this game";
        return false;
    }
    if (j["version"].get<int>() != kFormat_Version) {
        error = "save format " + j["version"].dump() + " is not known";
        return false;
    }
    const auto ints = j.find("ints");
    const auto strings = j.find("strings");
    if (ints == j.end() || !ints->is_object() || strings == j.end() || !strings->is_object()) {
        error = "ints or strings missing";
        return false;
    }
    values.clear();
    for (const auto& [key, value] : ints->items()) {
        // The parser stores non-negative integers as unsigned, so they are compared unsigned and a
        // huge one cannot wrap to a negative number. 2147483647 passes, while 2147483648 and 1.5
        // are refused.
        const bool fits = value.is_number_unsigned()
                              ? value.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                              : value.is_number_integer() && value.get<long long>() >= INT_MIN &&
                                    value.get<long long>() <= INT_MAX;
        if (key.empty() || !fits) {
            error = "bad int entry \"" + Log_Text::Escaped(key) + "\"";
            return false;
        }
        values[key] = value.get<int>();
    }
    for (const auto& [key, value] : strings->items()) {
        // A key already read as an int is refused, since the map holds one value per key and the
        // string would silently replace it.
        if (key.empty() || !value.is_string() || values.count(key)) {
            error = "bad string entry \"" + Log_Text::Escaped(key) + "\"";
            return false;
        }
        values[key] = value.get<std::string>();
    }
    return true;
}

}  // namespace eng
