// Save_Guard: keeps a save the game cannot trust aside and saves into a fresh file, telling the player once.
#pragma once

#include <string>
#include <vector>

#include "engine/services/Key_Value_Store.h"

namespace eng {
class Engine_Log;
}

namespace neon {

class Save_Guard {
public:
    // Looks at the store before the saved game is read. A file that is damaged, foreign, of a
    // newer schema, or holds a saved game of another version than `version` (under
    // `version_key`) is kept aside under "save.db.corrupt-<date>" and the store starts afresh,
    // so the next save cannot overwrite it. Returns false when nothing may be read from the store.
    bool Check_Before_Load(eng::Key_Value_Store& store, eng::Engine_Log& log, const char* version_key,
                           int version);
    // Saves `entries`; when the save did not read back (the file turned out damaged), keeps the
    // file aside and saves into a fresh one. Returns whether the entries are stored.
    bool Save(eng::Key_Value_Store& store, eng::Engine_Log& log,
              const std::vector<eng::Key_Value_Store::Entry>& entries);

    // The player's one notice, "" once taken (or when there is none).
    std::string Take_Notice();
    // How many times this run a file was kept aside and the store started afresh; a fresh store
    // holds none of the keys other controllers wrote to the old one.
    int Fresh_Starts() const { return fresh_starts_; }

    static constexpr const char* kNotice = "SAVE DAMAGED - A NEW ONE WAS STARTED";

private:
    void Set_Aside(eng::Key_Value_Store& store, eng::Engine_Log& log, const std::string& why);

    bool told_ = false;
    int fresh_starts_ = 0;
    std::string notice_;
};

}  // namespace neon
