#include "engine/fx/Audio_Clip_Library.h"

#include <cstdio>

#include "engine/services/Engine_Log.h"

namespace eng {

void Audio_Clip_Library::Set_Length(const std::string& clip, float seconds) {
    lengths_[clip] = seconds > 0 ? seconds : 0;
}

bool Audio_Clip_Library::Has(std::string_view clip) const {
    return lengths_.count(std::string(clip)) > 0;
}

float Audio_Clip_Library::Length_Of(const std::string& clip) {
    auto it = lengths_.find(clip);
    if (it != lengths_.end())
        return it->second;
    if (warned_.insert(clip).second) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", kDefault_Length);
        log_.Warning("Audio clip \"" + clip + "\" is unknown; it counts as " + seconds + " s long");
    }
    return kDefault_Length;
}

}  // namespace eng
