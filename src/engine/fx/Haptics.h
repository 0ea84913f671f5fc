// Haptics: the engine service that records haptic pattern requests and forwards them to a backend.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/scene/Engine.h"

namespace eng {

class Component;

// The only patterns the game asks for.
enum class Haptic_Type { Success, Light_Impact, Rigid_Impact, Failure };

// "Success", "Light_Impact", "Rigid_Impact" or "Failure".
const char* Haptic_Type_Name(Haptic_Type type);

// What a backend implements to make a pattern felt (phone vibration, controller rumble).
class Haptics_Sink {
public:
    virtual ~Haptics_Sink() = default;
    virtual void Play(Haptic_Type type) = 0;
};

struct Haptic_Request {
    Haptic_Type Type = Haptic_Type::Light_Impact;
    std::string Requester;  // the requesting component's object name, or "" when made outside a component
    uint64_t Frame = 0;
    double Game_Time = 0;
};

class Haptics final : public Engine::Extension_Base {
public:
    // The most recent requests kept in History(); older ones only count.
    static constexpr size_t kHistory_Limit = 256;

    explicit Haptics(Engine& engine) : engine_(engine) {}
    static Haptics& Of(Engine& engine) { return engine.Extension<Haptics>(); }

    // Records the request and passes it to the sink, if one is set. Where a backend cannot play
    // a type it plays nothing rather than a plain vibration.
    void Play(Haptic_Type type, const Component* requester = nullptr);

    // The backend's sink (not owned); it must stay alive until reset with null or the engine ends.
    void Set_Sink(Haptics_Sink* sink) { sink_ = sink; }
    Haptics_Sink* Sink() const { return sink_; }

    // --- inspection, for tests and the headless runner ---
    uint64_t Count() const { return total_; }
    uint64_t Count(Haptic_Type type) const { return per_type_[static_cast<int>(type)]; }
    const std::deque<Haptic_Request>& History() const { return history_; }
    // The last request; only meaningful when Count() > 0.
    const Haptic_Request& Last() const { return history_.back(); }
    void Clear_History();

private:
    Engine& engine_;
    Haptics_Sink* sink_ = nullptr;
    std::deque<Haptic_Request> history_;
    uint64_t total_ = 0;
    uint64_t per_type_[4] = {0, 0, 0, 0};
};

}  // namespace eng
