/*
 * Keeps clips by name, with lengths at hand and samples built on first request. Declaring goes
 * through Entry, which finds or creates the record and raises the version; Samples_Of later runs
 * the stored maker and keeps the result.
 */
#include "engine/fx/Audio_Clip_Library.h"

#include <cstdio>

#include "engine/services/Engine_Log.h"
#include "engine/services/Log_Text.h"

namespace eng {

Audio_Clip_Library::Clip& Audio_Clip_Library::Entry(const std::string& clip) {
    auto [it, added] = clips_.try_emplace(clip);
    // A redeclared clip keeps its place in the list, while the version rises either way.
    if (added)
        names_.push_back(clip);
    ++version_;
    return it->second;
}

void Audio_Clip_Library::Declare(const std::string& clip, float seconds, Maker make) {
    Clip& c = Entry(clip);
    c.Seconds = seconds > 0 ? seconds : 0;
    c.Make = std::move(make);
    // Drops samples of the earlier declaration, which ends the life of pointers Samples_Of gave
    // out for them.
    c.Made.reset();
}

void Audio_Clip_Library::Set_Length(const std::string& clip, float seconds) {
    Declare(clip, seconds, nullptr);
}

bool Audio_Clip_Library::Has(std::string_view clip) const { return clips_.count(std::string(clip)) > 0; }

float Audio_Clip_Library::Length_Of(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end())
        return it->second.Seconds;
    // insert reports true only for a new name, so each unknown clip is logged once.
    if (warned_.insert(clip).second) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", kDefault_Length);
        log_.Warning("Audio clip \"" + Log_Text::Escaped(clip) + "\" is unknown; it counts as " + seconds +
                     " s long");
    }
    return kDefault_Length;
}

const Audio_Clip_Samples* Audio_Clip_Library::Samples_Of(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end())
        return nullptr;
    Clip& c = it->second;
    if (!c.Made && c.Make) {
        c.Made = std::make_unique<Audio_Clip_Samples>(c.Make());
        c.Make = nullptr;  // made once; whatever it captured can go
    }
    return c.Made.get();
}

}  // namespace eng
