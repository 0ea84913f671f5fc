// Web_Key_Value_Store: the saved game in the browser's localStorage, as one JSON item per store.
// Supports: ints and strings, a save of several entries as one atomic write (one setItem of the
// whole item), surviving reloads and browser restarts, reporting a storage that is switched off,
// full or refuses writes. Does not support: sharing one save between tabs that save at once (the
// last writer wins), IndexedDB.
#pragma once

#include <map>
#include <string>

#include "engine/platform/App_Identity.h"
#include "engine/services/Key_Value_Store.h"

namespace eng {

class Web_Key_Value_Store final : public Key_Value_Store {
public:
    // The item `app`'s save lives under when the player names none: "<name>/save".
    static std::string Default_Item(const App_Identity& app) { return app.Name + "/save"; }

    // Reads the item `item` once. Never throws: storage that cannot be reached, or an item that is
    // not a save of ours, leaves the store unhealthy and the item untouched.
    explicit Web_Key_Value_Store(std::string item);

    int Get_Int(const std::string& key, int fallback = 0) const override;
    std::string Get_String(const std::string& key, const std::string& fallback = "") const override;
    bool Has_Key(const std::string& key) const override;
    // Writes the whole save with the entries applied in one setItem; the cache changes only when
    // the browser took it. An empty key makes the whole save fail.
    bool Save(const std::vector<Entry>& entries) override;
    bool Is_Healthy() const override { return healthy_; }
    std::string Problem() const override { return problem_; }
    std::string Location() const override { return "browser storage, item " + item_; }

    // The item's text for a set of values, and back (false with `error` for text that is not a
    // save of ours). Public so the format is tested on its own.
    static std::string Encode(const std::map<std::string, Value>& values);
    static bool Decode(const std::string& text, std::map<std::string, Value>& values, std::string& error);

private:
    std::string item_;
    std::map<std::string, Value> cache_;
    bool healthy_ = false;
    std::string problem_;
};

}  // namespace eng
