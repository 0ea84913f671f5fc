// Controller_Rumble: the haptics sink of the desktop. Supports: rumble on the first connected game
// controller, hot-plugging. Does not support: phone vibration, per-controller choice. Without a controller
// a request is only recorded (by the engine's Haptics service).
#pragma once

#include "backends/sdl2/Rumble_Pattern.h"
#include "engine/fx/Haptics.h"

struct _SDL_GameController;
union SDL_Event;

namespace eng {

class Platform;

class Controller_Rumble final : public Haptics_Sink {
public:
    explicit Controller_Rumble(const Platform& clock) : clock_(clock) {}
    ~Controller_Rumble() override;
    Controller_Rumble(const Controller_Rumble&) = delete;
    Controller_Rumble& operator=(const Controller_Rumble&) = delete;

    // Opens a controller that is already connected (SDL must be started).
    void Open_Connected();
    // Device added or removed events from the platform.
    void Handle(const SDL_Event& e);
    void Play(Haptic_Type type) override;
    // Sends the pulses that are due; call once per frame.
    void Update();
    bool Has_Controller() const { return controller_ != nullptr; }

private:
    void Open(int device_index);

    const Platform& clock_;
    _SDL_GameController* controller_ = nullptr;
    Rumble_Scheduler scheduler_;
};

}  // namespace eng
