// Desktop_Presenter: attaches the desktop renderer, audio and rumble to an engine and runs one frame at a
// time. Supports: frame timing and the game's share of it, frame capture, the paused overlay, muting and
// pausing audio. Does not support: a second window, running without a GL context.
#pragma once

#include <string>

#include "backends/sdl2/Controller_Rumble.h"
#include "backends/sdl2/Desktop_Platform.h"
#include "backends/gles3/GL_Renderer.h"
#include "backends/gles3/Timed_Renderer.h"
#include "backends/openal/OpenAL_Audio.h"

namespace eng {

class Engine;

// Time spent per part of the frame, for the frame-rate report.
struct Frame_Stats {
    int Frames = 0;
    double Total = 0;   // seconds from the start of the first frame to the end of the last
    double Render = 0;  // drawing and presenting
    double Game = 0;    // the engine's frame minus drawing: the game's own code and the engine
    double Frames_Per_Second() const { return Total > 0 ? Frames / Total : 0; }
    double Game_Share() const { return Total > 0 ? Game / Total : 0; }
};

class Desktop_Presenter {
public:
    Desktop_Presenter(Desktop_Platform& platform, Engine& engine);
    ~Desktop_Presenter();
    Desktop_Presenter(const Desktop_Presenter&) = delete;
    Desktop_Presenter& operator=(const Desktop_Presenter&) = delete;

    // Builds the renderer (font, programs), opens audio (silent without a device) and the
    // controller; false with `error` when the renderer cannot be built.
    bool Init(std::string& error);

    // One frame of `dt` game seconds: engine tick with drawing, audio, rumble, F12 screenshots,
    // then the buffer swap. While paused the game does not advance; the last picture is shown
    // with a pause notice.
    void Frame(float dt);

    // The picture of the next frame is kept in Renderer().Captured().
    void Capture_Next_Frame() { renderer_.Capture_Next_Frame(); }
    GL_Renderer& Renderer() { return renderer_; }
    OpenAL_Audio& Audio() { return audio_; }
    Controller_Rumble& Rumble() { return rumble_; }
    const Frame_Stats& Stats() const { return stats_; }

private:
    void Save_Screenshot();

    Desktop_Platform& platform_;
    Engine& engine_;
    GL_Renderer renderer_;
    Timed_Renderer timed_{renderer_};
    OpenAL_Audio audio_;
    Controller_Rumble rumble_;
    Frame_Stats stats_;
    bool screenshot_pending_ = false;
};

}  // namespace eng
