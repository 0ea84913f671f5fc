// Web_Presenter: attaches the gles3 renderer, openal audio and vibration to an engine in a browser page
// and runs one frame per animation frame. Supports: frame timing and the game's share of it, standing
// still while the page is hidden, audio opened after the first frame and resumed by the first tap,
// no GL work at all on a frame whose picture is the one the canvas shows already, and only where it
// changed on a frame whose widgets or scene changed in part.
// Does not support: frame capture to a file (the page can be screenshotted by the browser), the
// desktop's pause and mute keys.
#pragma once

#include <string>

#include "backends/gles3/GL_Renderer.h"
#include "backends/gles3/Timed_Renderer.h"
#include "backends/openal/OpenAL_Audio.h"
#include "backends/web/Web_Platform.h"
#include "backends/web/Web_Vibration.h"

namespace eng {

class Engine;

// Time per part of the frame over the last report window (the page shows it on request).
struct Web_Frame_Stats {
    int Frames = 0;
    double Total = 0;      // seconds between the first and the last animation frame
    double Render = 0;     // drawing
    double Game = 0;       // the engine's frame minus drawing
    int Unchanged = 0;     // frames that drew nothing: the canvas kept the picture it had
    int Partly_Drawn = 0;  // frames that drew only where the picture changed
    // Over the frames that drew the kept scene again, and those that drew the canvas: the sum of
    // the share of their pixels drawn.
    int Scene_Frames = 0, Canvas_Frames = 0;
    double Scene_Share = 0, Canvas_Share = 0;
    double First_Frame_Time = -1;  // Real_Time() when the first frame was drawn
    double Frames_Per_Second() const { return Total > 0 ? Frames / Total : 0; }
};

class Web_Presenter {
public:
    // Game time per frame never exceeds this, so a stalled tab (a slow frame, a garbage collection)
    // does not heat the glass for the whole stall at once.
    static constexpr float kMax_Frame_Seconds = 1.0f / 15.0f;

    Web_Presenter(Web_Platform& platform, Engine& engine);
    ~Web_Presenter();
    Web_Presenter(const Web_Presenter&) = delete;
    Web_Presenter& operator=(const Web_Presenter&) = delete;

    // What can be made before the page's GL context exists (the font, the sprites); false with
    // `error`.
    bool Prepare(std::string& error);
    // With the context current: builds the renderer (font unless Prepare made it, sprites,
    // programs); false with `error` when it cannot be built. Audio (silent without a device) opens
    // on the frame after the first one.
    bool Init(std::string& error);
    // One animation frame: the engine's tick with drawing, audio and vibration. The browser
    // presents the canvas when the frame returns.
    void Frame();

    GL_Renderer& Renderer() { return renderer_; }
    const Web_Frame_Stats& Stats() const { return stats_; }
    const Web_Vibration& Vibration() const { return vibration_; }
    // Starts a new measuring window (frames before it are forgotten).
    void Reset_Stats();

private:
    Web_Platform& platform_;
    Engine& engine_;
    GL_Renderer renderer_;
    Timed_Renderer timed_{renderer_};
    OpenAL_Audio audio_;
    Web_Vibration vibration_;
    Web_Frame_Stats stats_;
    double last_frame_ = -1;
    double window_start_ = -1;
    bool audio_opened_ = false;
};

}  // namespace eng
