#include "backends/web/Web_Presenter.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/fx/Audio_System.h"
#include "engine/fx/Haptics.h"
#include "engine/scene/Engine.h"

namespace eng {

namespace {
// clang-format off
// Browsers keep a page's audio suspended until a user gesture; this runs inside the first one.
EM_JS(void, neon_resume_audio, (), {
    if (typeof AL === "undefined" || !AL.currentCtx || !AL.currentCtx.audioCtx) return;
    var audio = AL.currentCtx.audioCtx;
    if (audio.state !== "running") audio.resume();
});
// clang-format on

std::string GL_Text(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}
}  // namespace

Web_Presenter::Web_Presenter(Web_Platform& platform, Engine& engine)
    : platform_(platform), engine_(engine), renderer_(platform.Screen_Map()) {}

Web_Presenter::~Web_Presenter() {
    engine_.Set_Renderer(nullptr);
    Haptics& haptics = Haptics::Of(engine_);
    if (haptics.Sink() == &vibration_)
        haptics.Set_Sink(nullptr);
    platform_.On_First_Gesture = nullptr;
}

bool Web_Presenter::Prepare(std::string& error) {
    if (!renderer_.Prepare(NEON_FONT_FILE, engine_.Loader().Content_Root(), engine_.Log())) {
        error = "renderer: " + renderer_.Problem();
        return false;
    }
    return true;
}

bool Web_Presenter::Init(std::string& error) {
    if (!renderer_.Init(NEON_FONT_FILE, engine_.Loader().Content_Root(), engine_.Log())) {
        error = "renderer: " + renderer_.Problem();
        return false;
    }
    // Where the browser compiles shaders in the background, the glow view's programs are waited
    // for by no frame: the glow shows once they are ready.
    GL_Program::Set_Background_Compile(emscripten_webgl_enable_extension(
        emscripten_webgl_get_current_context(), "KHR_parallel_shader_compile"));
    // The canvas keeps its drawing buffer (see Web_Platform::Open): an unchanged frame need not
    // be drawn again, and one whose widgets or scene changed in part only there.
    renderer_.Set_Window_Keeps_Picture(true);
    engine_.Set_Renderer(&timed_);
    Haptics::Of(engine_).Set_Sink(&vibration_);
    platform_.On_First_Gesture = [] { neon_resume_audio(); };
    engine_.Log().Info("Web: " + GL_Text(GL_VERSION) + ", " + GL_Text(GL_RENDERER));
    return true;
}

void Web_Presenter::Reset_Stats() {
    const double first = stats_.First_Frame_Time;
    stats_ = Web_Frame_Stats{};
    stats_.First_Frame_Time = first;
    window_start_ = -1;
}

void Web_Presenter::Frame() {
    const double now = platform_.Real_Time();
    const float dt =
        last_frame_ < 0 ? 1.0f / 60.0f : std::min(static_cast<float>(now - last_frame_), kMax_Frame_Seconds);
    last_frame_ = now;
    timed_.Seconds = 0;
    const double start = emscripten_get_now();
    if (platform_.Paused()) {
        // Hidden: the browser barely calls us; the game's clock and input stand still.
        std::vector<Pointer_Event> ignored;
        platform_.Poll_Input(ignored);
    } else {
        engine_.Tick(dt);
    }
    const bool drawn = !platform_.Paused() && timed_.Seconds > 0;
    const bool unchanged = drawn && !renderer_.Window_Was_Drawn();
    const bool partly = drawn && renderer_.Window_Was_Partly_Drawn();
    // The sound device opens once the first frame is up: making the page's audio context takes
    // a good part of a frame, and no sound plays before the first tap anyway.
    if (!audio_opened_ && stats_.First_Frame_Time >= 0) {
        audio_opened_ = true;
        audio_.Open(engine_.Log());
    }
    audio_.Sync(Audio_System::Of(engine_), false, platform_.Paused());
    const double end = emscripten_get_now();
    if (stats_.First_Frame_Time < 0 && timed_.Seconds > 0)
        stats_.First_Frame_Time = platform_.Real_Time();
    // The window runs from the start of its first frame to the start of the current one, so it
    // includes the time the browser spends presenting and waiting for the display.
    if (window_start_ < 0) {
        window_start_ = now;
    } else {
        ++stats_.Frames;
        stats_.Unchanged += unchanged ? 1 : 0;
        stats_.Partly_Drawn += partly ? 1 : 0;
        if (drawn && renderer_.Scene_Was_Drawn()) {
            ++stats_.Scene_Frames;
            stats_.Scene_Share += renderer_.Scene_Drawn_Share();
        }
        if (drawn && renderer_.Window_Was_Drawn()) {
            ++stats_.Canvas_Frames;
            stats_.Canvas_Share += renderer_.Window_Drawn_Share();
        }
        stats_.Total = now - window_start_;
    }
    stats_.Render += timed_.Seconds;
    stats_.Game += (end - start) / 1000.0 - timed_.Seconds;
}

}  // namespace eng
