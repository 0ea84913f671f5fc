/*
 * Decides whether a saved game may be read, and moves one that may not out of the way so that
 * saving can go on. Check_Before_Load runs before the first read, and Save repeats the rescue when
 * damage shows only on writing. Both go through Set_Aside, which also counts fresh starts and
 * prepares the notice that Take_Notice hands out.
 */
#include "core/Save_Guard.h"

#include "engine/services/Engine_Log.h"
#include "engine/services/Log_Text.h"

namespace neon {

bool Save_Guard::Check_Before_Load(eng::Key_Value_Store& store, eng::Engine_Log& log, const char* version_key,
                                   int version) {
    // Tested before health, because an untrusted file can still be moved while an otherwise
    // unhealthy store is left alone.
    if (store.Is_Untrusted()) {
        Set_Aside(store, log, store.Problem());
        return false;
    }
    if (!store.Is_Healthy()) {
        // A folder, an unreadable file or a full disk: nothing can be moved; the run is not saved.
        log.Error("Saved game unreadable: " + store.Problem() + "; progress will not be saved");
        return false;
    }
    if (store.Is_Read_Only())
        log.Warning(store.Problem());
    // The next save would overwrite a saved game of another version (or one whose version is
    // text), losing its progress; it is kept whole instead.
    if (store.Has_Key(version_key) && store.Get_Int(version_key, version - 1) != version) {
        // A text version gets here because the fallback, version - 1, never equals version. Quotes
        // in the message tell the text "4" from the number 4.
        const std::string found = store.Get_String(version_key, "") != ""
                                      ? "\"" + eng::Log_Text::Escaped(store.Get_String(version_key)) + "\""
                                      : std::to_string(store.Get_Int(version_key));
        // A read-only store is not moved; false still keeps its progress from being loaded.
        if (store.Is_Read_Only()) {
            log.Warning("Saved game has version " + found + ", not " + std::to_string(version) +
                        "; it is left as it is");
            return false;
        }
        Set_Aside(store, log, "saved game has version " + found + ", not " + std::to_string(version));
        return false;
    }
    // Also reached when the version key is absent, so such a save stays in place.
    return true;
}

bool Save_Guard::Save(eng::Key_Value_Store& store, eng::Engine_Log& log,
                      const std::vector<eng::Key_Value_Store::Entry>& entries) {
    if (store.Save(entries))
        return true;
    if (!store.Is_Untrusted())
        return false;
    Set_Aside(store, log, store.Problem());
    // Set_Aside may have failed, so health is checked again before the single retry.
    return store.Is_Healthy() && store.Save(entries);
}

void Save_Guard::Set_Aside(eng::Key_Value_Store& store, eng::Engine_Log& log, const std::string& why) {
    std::string kept_as;
    if (!store.Set_Aside(kept_as)) {
        log.Error("Saved game could not be used (" + why + ") nor kept aside (" + store.Problem() +
                  "); progress will not be saved");
        // Leaves before the count and the notice, since no new save was started.
        return;
    }
    ++fresh_starts_;
    log.Warning("Saved game could not be used (" + why + "); " +
                (kept_as.empty() ? std::string("it was dropped") : "it was kept as " + kept_as) +
                " and a new save was started");
    if (!store.Is_Healthy())
        log.Error("The new save could not be opened either: " + store.Problem());
    // told_ stays set after the notice is taken, so a second fresh start is only logged.
    if (!told_) {
        told_ = true;
        notice_ = kNotice;
    }
}

std::string Save_Guard::Take_Notice() {
    std::string n;
    n.swap(notice_);
    return n;
}

}  // namespace neon
