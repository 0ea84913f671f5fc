/*
 * Turns haptic requests into rumble on one game controller. Play stamps a request with the
 * platform's clock and queues it in the scheduler, and Update sends the pulses that have come due.
 * At most one controller is held open; when it is unplugged, another connected one takes its
 * place.
 */
#include "backends/sdl2/Controller_Rumble.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/platform/Platform.h"

namespace eng {

Controller_Rumble::~Controller_Rumble() {
    if (controller_)
        SDL_GameControllerClose(controller_);
}

void Controller_Rumble::Open(int device_index) {
    if (controller_ || !SDL_IsGameController(device_index))
        return;
    controller_ = SDL_GameControllerOpen(device_index);
}

void Controller_Rumble::Open_Connected() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) Open(i);
}

void Controller_Rumble::Handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        Open(e.cdevice.which);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && controller_) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
        // A removal event carries an instance id, whereas an added event carries a device index,
        // so the ids are compared here.
        if (SDL_JoystickInstanceID(joystick) == e.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            Open_Connected();
        }
    }
}

void Controller_Rumble::Play(Haptic_Type type) {
    if (controller_)
        scheduler_.Request(type, clock_.Real_Time());
}

void Controller_Rumble::Update() {
    if (scheduler_.Idle())
        return;
    for (const auto& pulse : scheduler_.Due(clock_.Real_Time())) {
        if (!controller_)
            continue;
        // Clamping keeps the conversion within 16 bits: 0.5 becomes 32767, and 1.5 is sent as
        // 65535.
        auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
        SDL_GameControllerRumble(controller_, motor(pulse.Low), motor(pulse.High),
                                 static_cast<Uint32>(pulse.Duration * 1000.0f));
    }
}

}  // namespace eng
