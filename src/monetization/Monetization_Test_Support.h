// Monetization_Test_Support: what tests read from the local advert service and the analytics recorder.
#pragma once

#include <algorithm>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/services/Analytics_Sink.h"
#include "engine/services/Local_Advert_Service.h"

namespace neon::test {

// The engine's advert service; tests run on the local one.
inline eng::Local_Advert_Service& Local_Ads(eng::Engine& engine) {
    return dynamic_cast<eng::Local_Advert_Service&>(engine.Ads());
}

// How many rewarded videos were asked for with "Feature" = `feature` ("Store", "Gameplay", ...).
inline long Rewarded_Requests(eng::Engine& engine, const std::string& feature) {
    const auto& shows = Local_Ads(engine).History();
    return std::count_if(shows.begin(), shows.end(), [&](const eng::Local_Advert_Service::Shown& s) {
        const std::string* f = s.Parameter("Feature");
        return s.Format == eng::Ad_Format::Rewarded && f && *f == feature;
    });
}

// The engine's analytics recorder (the default sink).
inline const eng::Analytics_Recorder& Recorder(eng::Engine& engine) {
    return dynamic_cast<const eng::Analytics_Recorder&>(engine.Analytics());
}

// The name of the latest event of `channel` ("" if none).
inline std::string Last_Event(eng::Engine& engine, const std::string& channel) {
    const auto& events = Recorder(engine).Events();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->Channel == channel)
            return it->Name;
    return "";
}

}  // namespace neon::test
