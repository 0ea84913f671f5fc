/*
 * Records haptic requests in a bounded history with total and per-type counts, then forwards each
 * valid one to the sink if there is one.
 */
#include "engine/fx/Haptics.h"

#include "engine/scene/Scene_Object.h"

namespace eng {

const char* Haptic_Type_Name(Haptic_Type type) {
    switch (type) {
        case Haptic_Type::Success: return "Success";
        case Haptic_Type::Light_Impact: return "Light_Impact";
        case Haptic_Type::Rigid_Impact: return "Rigid_Impact";
        case Haptic_Type::Failure: return "Failure";
    }
    return "Unknown";
}

void Haptics::Play(Haptic_Type type, const Component* requester) {
    const int index = static_cast<int>(type);
    // The index addresses per_type_, which has four slots, so a new type needs this bound and the
    // array widened together.
    if (index < 0 || index > 3) {
        engine_.Log().Warning("Haptics.Play(): unknown pattern type " + std::to_string(index) + " ignored");
        return;
    }
    Haptic_Request request;
    request.Type = type;
    if (requester)
        request.Requester = requester->Object().Name();
    request.Frame = engine_.Get_Time().Frame;
    request.Game_Time = engine_.Get_Time().Game_Time;
    history_.push_back(std::move(request));
    if (history_.size() > kHistory_Limit)
        history_.pop_front();
    ++total_;
    ++per_type_[index];
    // The sink comes last, so the request is already counted when the backend runs.
    if (sink_)
        sink_->Play(type);
}

// The sink stays set, so later requests are still forwarded.
void Haptics::Clear_History() {
    history_.clear();
    total_ = 0;
    for (uint64_t& n : per_type_) n = 0;
}

}  // namespace eng
