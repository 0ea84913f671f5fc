// Remote_Values: named settings delivered by a remote-configuration service, kept as text.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace eng {

// A flat JSON object of names to numbers, strings or booleans. Values are kept as their text
// ("3", "on", "true"); the reader decides what a value means and whether it is acceptable.
class Remote_Values {
public:
    // Replaces the values with those of `text`. On malformed text (not a JSON object, or a value
    // that is an object, array or null) returns false with `problem` set and keeps the values
    // that were well formed.
    bool Load_Text(const std::string& text, std::string& problem);
    // The same from a file; false with `problem` set if it cannot be read.
    bool Load_File(const std::filesystem::path& path, std::string& problem);

    void Set(const std::string& name, std::string text) { values_[name] = std::move(text); }
    // The text of `name`, or null when no such value was delivered.
    const std::string* Find(const std::string& name) const;
    size_t Size() const { return values_.size(); }
    void Clear() { values_.clear(); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng
