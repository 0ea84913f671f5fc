/*
 * Reads a script of input lines and plays it against a running game. Parse checks each line's form
 * and values and turns it into a Step that remembers its line number. Run then carries the steps
 * out in order, moving the clock and the game one frame at a time, and stops at the first that
 * fails. Object paths are looked up only in Run, when their step comes, because an object may
 * appear during play. Messages from both start with the script line.
 */
#include "app/Sim_Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/Game_App.h"
#include "app/Input_Recorder.h"
#include "app/Sim_Options.h"
#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/services/Log_Text.h"
#include "engine/services/Number_Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace neon {

namespace {

// Splits at any run of white space and knows no quotes, so an object path containing a space
// becomes two words and fails the word count.
std::vector<std::string> Split_Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The finite test matters for NaN, which would slip through range checks such as the one for wait.
bool Number(const std::string& w, float& out) {
    return eng::Number_Text::Parse_Float(w, out) && std::isfinite(out);
}

// The object at "Root/Child/..." in the first scene that has it, main scene first.
eng::Scene_Object* Find_Object(eng::Engine& engine, const std::string& path) {
    for (eng::Scene* scene : engine.Scenes().Scenes())
        if (eng::Scene_Object* o = scene->Find(path))
            return o;
    return nullptr;
}

}  // namespace

// Adds to the steps already in `out` and does not clear them; after an error the steps of the
// earlier lines remain there.
bool Sim_Script::Parse(const std::string& text, Sim_Script& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // an editor shows.
        ++line_no;
        if (raw.size() > kMax_Line)
            return error = "script line " + std::to_string(line_no) + ": longer than " +
                           std::to_string(kMax_Line) + " characters (" + std::to_string(raw.size()) + ")",
                   false;
        // A '#' starts a comment anywhere in the line: "wait 2 # pause" gives the words "wait" and
        // "2".
        const size_t hash = raw.find('#');
        const std::vector<std::string> w = Split_Words(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (w.empty())
            continue;
        Step s;
        s.Line = line_no;
        const std::string where = "script line " + std::to_string(line_no) + ": ";
        // n counts the command word too, so "wait 2" has to be 2. The error is set only on a
        // mismatch.
        auto want = [&](size_t n, const char* form) {
            if (w.size() != n)
                error = where + "expected \"" + form + "\"";
            return w.size() == n;
        };
        const std::string& cmd = w[0];
        if (cmd == "wait") {
            if (!want(2, "wait SECONDS"))
                return false;
            if (!Number(w[1], s.Seconds) || s.Seconds < 0 || s.Seconds > kMax_Wait)
                return error = where + "wait takes seconds from 0 to " +
                               std::to_string(static_cast<int>(kMax_Wait)) + ", not " +
                               eng::Log_Text::Quoted(w[1]),
                       false;
            s.Type = Step::Kind::Wait;
        } else if (cmd == "frames") {
            if (!want(2, "frames N"))
                return false;
            long long n = 0;
            // Whole_Number writes its own message into error; the line below puts the script line
            // in front of it.
            if (!Sim_Options::Whole_Number("frames", w[1], 0, Sim_Options::kMax_Frames, n, error))
                return error = where + error, false;
            s.Type = Step::Kind::Frames;
            s.Count = static_cast<int>(n);
        } else if (cmd == "down" || cmd == "drag" || cmd == "up") {
            // The joined text is a temporary that lives until the whole condition is evaluated, so
            // its pointer is valid inside want().
            if (!want(3, (cmd + " X Y").c_str()))
                return false;
            if (!Number(w[1], s.Point.x) || !Number(w[2], s.Point.y))
                return error = where + "bad coordinates " + eng::Log_Text::Quoted(w[1]) + " " +
                               eng::Log_Text::Quoted(w[2]),
                       false;
            s.Type = cmd == "down" ? Step::Kind::Down : cmd == "drag" ? Step::Kind::Drag : Step::Kind::Up;
        } else if (cmd == "press" || cmd == "touch") {
            if (!want(2, (cmd + " OBJECT_PATH").c_str()))
                return false;
            s.Type = cmd == "press" ? Step::Kind::Press : Step::Kind::Touch;
            s.Path = w[1];
        } else {
            error = where + "unknown command " + eng::Log_Text::Quoted(cmd);
            return false;
        }
        out.steps_.push_back(std::move(s));
    }
    return true;
}

// Clicks the button directly, without the pointer, so neither its place on the screen nor anything
// drawn over it is looked at here; Can_Click is the only test.
bool Sim_Script::Press_Button(eng::Engine& engine, const std::string& path, std::string& error) {
    eng::Scene_Object* o = Find_Object(engine, path);
    eng::Button* button = o ? o->Get_Component<eng::Button>() : nullptr;
    if (!button)
        return error = "no button at " + eng::Log_Text::Quoted(path), false;
    if (!button->Can_Click())
        return error = "the button at " + eng::Log_Text::Quoted(path) + " cannot be pressed now", false;
    button->Click();
    return true;
}

// frames_run is added to, not reset, and after a failure it still counts the frames that ran.
// Steps before the failing one have already taken effect.
bool Sim_Script::Run(Game_App& app, eng::Headless_Platform& platform, float dt, long long& frames_run,
                     std::string& error) const {
    // The platform clock and the game move by the same dt, and every frame of a script goes
    // through here to be counted.
    auto frame = [&] {
        platform.Advance_Clock(dt);
        app.Tick(dt);
        ++frames_run;
    };
    eng::Engine& engine = app.Get_Engine();
    for (const Step& s : steps_) {
        const std::string where = "script line " + std::to_string(s.Line) + ": ";
        switch (s.Type) {
            case Step::Kind::Wait: {
                // Bounded like a frames line: a long wait at a short --dt is billions of frames.
                if (static_cast<double>(s.Seconds) / dt > static_cast<double>(Sim_Options::kMax_Frames))
                    return error = where + "wait " + eng::Number_Text::Format_Float(s.Seconds) + " at --dt " +
                                   eng::Number_Text::Format_Float(dt) + " is more than " +
                                   std::to_string(Sim_Options::kMax_Frames) + " frames",
                           false;
                // The tiny allowance keeps a rounding error in the summed frame times from costing
                // one frame more. A wait of 0 runs no frame.
                const double until = engine.Get_Time().Game_Time + s.Seconds - 1e-9;
                while (engine.Get_Time().Game_Time < until) frame();
                break;
            }
            case Step::Kind::Frames:
                for (int i = 0; i < s.Count; ++i) frame();
                break;
            case Step::Kind::Down:
                // Each pointer event gets a frame of its own, so the game sees it before the next
                // line changes the pointer.
                platform.Pointer_Down(s.Point);
                frame();
                break;
            case Step::Kind::Drag:
                platform.Pointer_Drag(s.Point);
                frame();
                break;
            case Step::Kind::Up:
                platform.Pointer_Up(s.Point);
                frame();
                break;
            case Step::Kind::Press: {
                if (!Press_Button(engine, s.Path, error))
                    return error = where + error, false;
                // Recorded only after the click succeeded, and separately from pointer input,
                // because the click did not pass through the pointer.
                if (Input_Recorder* recorder = app.Recorder())
                    recorder->Press(s.Path);
                frame();
                break;
            }
            case Step::Kind::Touch: {
                eng::Scene_Object* o = Find_Object(engine, s.Path);
                if (!o)
                    return error = where + "no object at " + eng::Log_Text::Quoted(s.Path), false;
                eng::Widget* widget = o->Get_Component<eng::Widget>();
                if (!widget)
                    return error = where + eng::Log_Text::Quoted(s.Path) + " has no screen point to touch",
                           false;
                // The centre, not the pivot: a pivot on an edge could land on a neighbour.
                const eng::Vec2 p = widget->Screen_Rect().Center();
                // Press and release fall in two frames, so a touch costs two. The point is worked
                // out once: the release lands where the press did even if the widget moves in
                // between.
                platform.Pointer_Down(p);
                frame();
                platform.Pointer_Up(p);
                frame();
                break;
            }
        }
    }
    return true;
}

}  // namespace neon
