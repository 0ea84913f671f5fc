// Key_Value_Store: the persistent store of ints and strings behind the saved game.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Key_Value_Store {
public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string Key;
        Value Val;
    };

    virtual ~Key_Value_Store() = default;

    // The stored int, or `fallback` if the key is missing or holds a string.
    virtual int Get_Int(const std::string& key, int fallback = 0) const = 0;
    // The stored string, or `fallback` if the key is missing or holds an int.
    virtual std::string Get_String(const std::string& key, const std::string& fallback = "") const = 0;
    virtual bool Has_Key(const std::string& key) const = 0;
    // Writes all entries as one transaction: afterwards either all of them are stored or none.
    // Returns false (and stores nothing) if the store could not be written.
    virtual bool Save(const std::vector<Entry>& entries) = 0;
    bool Set_Int(const std::string& key, int value) { return Save({{key, value}}); }
    bool Set_String(const std::string& key, std::string value) { return Save({{key, std::move(value)}}); }
    // A store that failed to open or read answers defaults and refuses to save, so that a save
    // it could not read is never overwritten. The reason is kept for the log.
    virtual bool Is_Healthy() const = 0;
    virtual std::string Problem() const { return ""; }
    // Where the values are kept, for the log ("" when nowhere outside the program).
    virtual std::string Location() const { return ""; }
};

}  // namespace eng
