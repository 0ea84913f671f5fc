/*
 * Ties the renderer, audio and rumble to an engine and drives it one frame at a time. Init hooks
 * members of the presenter into the engine and the platform, and the destructor unhooks them, so
 * both must outlive the presenter. Each frame either ticks the engine or, while paused, only
 * redraws it; then come screenshots, audio, rumble and the swap.
 */
#include "backends/sdl2/Desktop_Presenter.h"

#include <SDL2/SDL.h>

#include <ctime>

#include "engine/fx/Audio_System.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Engine.h"

namespace eng {

Desktop_Presenter::Desktop_Presenter(Desktop_Platform& platform, Engine& engine)
    : platform_(platform), engine_(engine), renderer_(platform.Screen_Map()), rumble_(platform) {}

Desktop_Presenter::~Desktop_Presenter() {
    engine_.Set_Renderer(nullptr);
    Haptics& haptics = Haptics::Of(engine_);
    // A sink that someone else installed in the meantime is left in place.
    if (haptics.Sink() == &rumble_)
        haptics.Set_Sink(nullptr);
    platform_.On_Other_Event = nullptr;
}

bool Desktop_Presenter::Init(std::string& error) {
    if (!renderer_.Init(NEON_FONT_FILE, engine_.Loader().Content_Root(), engine_.Log())) {
        error = "renderer: " + renderer_.Problem();
        return false;
    }
    // The engine gets the timing wrapper rather than the renderer, which lets Frame separate
    // drawing time from game time.
    engine_.Set_Renderer(&timed_);
    audio_.Open(engine_.Log());
    rumble_.Open_Connected();
    Haptics::Of(engine_).Set_Sink(&rumble_);
    platform_.On_Other_Event = [this](const SDL_Event& e) { rumble_.Handle(e); };
    engine_.Log().Info("Desktop: " + platform_.Window().Video_Driver() + ", " +
                       platform_.Window().GL_Description());
    return true;
}

void Desktop_Presenter::Frame(float dt) {
    const double start = Timed_Renderer::Now();
    timed_.Seconds = 0;
    if (platform_.Paused())
        renderer_.Set_Overlay("Paused", "Escape to play on, M to mute or unmute");
    else
        renderer_.Set_Overlay("");
    if (platform_.Paused()) {
        // Events still arrive (Escape resumes), but the game's clock and input stand still.
        std::vector<Pointer_Event> ignored;
        // Polled into a throwaway list because the engine, which would otherwise consume the
        // input, is not ticked.
        platform_.Poll_Input(ignored);
        timed_.Render(engine_);
    } else {
        engine_.Tick(dt);
    }
    if (platform_.Take_Screenshot_Request()) {
        // The picture of this frame is already drawn; the next one is saved.
        renderer_.Capture_Next_Frame();
        // F12 read in frame n asks for a capture, frame n + 1 draws it, and the branch below saves
        // it in that same frame.
        screenshot_pending_ = true;
    } else if (screenshot_pending_ && !renderer_.Captured().Empty()) {
        Save_Screenshot();
    }
    audio_.Sync(Audio_System::Of(engine_), platform_.Muted(), platform_.Paused());
    rumble_.Update();
    const double swap_start = Timed_Renderer::Now();
    platform_.Window().Swap();
    renderer_.Timer().Mark("present");
    // A minimised window presents nothing; do not spin at full speed behind it.
    if (platform_.Window().Is_Hidden())
        SDL_Delay(20);
    const double end = Timed_Renderer::Now();
    ++stats_.Frames;
    stats_.Total += end - start;
    // If 8 ms pass before the swap, 5 of them drawing, and 8 ms from there to the end, Render
    // grows by 13 and Game by 3, together the 16 of Total. The sleep of a hidden window counts as
    // Render.
    stats_.Render += timed_.Seconds + (end - swap_start);
    stats_.Game += (swap_start - start) - timed_.Seconds;
}

void Desktop_Presenter::Save_Screenshot() {
    // Cleared first, so a failed save is logged once and not retried every frame.
    screenshot_pending_ = false;
    char name[64];
    const std::time_t t = std::time(nullptr);
    std::strftime(name, sizeof(name), "neon-screenshot-%Y%m%d-%H%M%S.png", std::localtime(&t));
    std::string error;
    if (renderer_.Captured().Save_Png(name, error))
        engine_.Log().Info(std::string("Screenshot saved: ") + name);
    else
        engine_.Log().Error("Screenshot failed: " + error);
}

}  // namespace eng
