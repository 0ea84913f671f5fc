/*
 * Turns editor keys and pointer events into edits of the session's design, and rewrites the
 * overlay text from the result. Keys that change the design hand their outcome to Edited, which
 * keeps the message, refreshes the session on success and pulls the selection back into range. A
 * press picks one hold mode, drags work on the bench alone, and the release of a bend or a move
 * writes the design. Starting play hands the level's text to the scene manager and hides the
 * bench; until play ends, pointer events and every key but Play are dropped. Frame applies the
 * held heat and redraws the overlay.
 */
#include "app/Editor_Front.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/Game_App.h"
#include "app/Level_Session.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "crafting/Player_Control.h"
#include "engine/platform/Logical_Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/ui/Text_Label.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

namespace {

constexpr float kReach = 80.0f;       // screen pixels from a tube's bone that still pick it
constexpr float kHeat_Reach = 70.0f;  // the flame's reach around the pointer

const char* kHelp =
    "click: select   drag: move   H: heater on/off (drag it over glass)\n"
    "drag hot glass round its hot zone: bend   G: mark as guide\n"
    "Tab next  N new  Del remove  Q/E turn  arrows move  Shift: fine\n"
    "+/- bones   [ ] segment   D data string   L plug   B wall\n"
    "Ctrl+Z / Ctrl+Y undo / redo    Ctrl+S save    P play / edit";

// Formats for the status line with two decimals.
std::string Number(float v) {
    v += 0.0f;  // no "-0.00"
    // "%.2f" would print -0.004 as "-0.00", so whatever would round to zero is made a plain zero
    // first.
    if (std::fabs(v) < 0.005f)
        v = 0.0f;
    char text[32];
    // At most 31 characters and the terminator are written, so a huge float is cut short instead
    // of overrunning the buffer.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

std::string Or_None(const std::string& s) { return s.empty() ? "none" : s; }

// The entry after `current` in `choices`, wrapping round.
std::string Next_Of(const std::vector<std::string>& choices, const std::string& current) {
    // With {a, b, c}, "c" is at index 2 and (2 + 1) % 3 gives "a". The first match counts, so a
    // repeated entry would keep the cycle from getting past it.
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == current)
            return choices[(i + 1) % choices.size()];
    // A current value that is not among the choices starts the cycle at the first one; no choices
    // at all gives an empty name.
    return choices.empty() ? "" : choices.front();
}

}  // namespace

// Session and app are held by reference and must outlive this object.
Editor_Front::Editor_Front(Level_Session& session, Game_App& app) : session_(session), app_(app) {
    // The hints of a first game would only hide the bench.
    if (Tutorial_Control* tutorial = Orv::Tutorial_Control)
        tutorial->Complete_Tutorial();
    eng::Scene_Object& overlay = app_.Get_Engine().Loader().Instantiate_Prefab("Editor_Overlay", nullptr);
    overlay_ = &overlay;
    // Gives null when the overlay has no child of that name or the child has no label, so a user
    // of these refs has to test them first.
    auto label = [&overlay](const char* name) {
        eng::Scene_Object* o = overlay.Find(name);
        return o ? o->Get_Component<eng::Text_Label>() : nullptr;
    };
    status_ = label("Status");
    problems_ = label("Problems");
    help_ = label("Help");
    if (eng::Text_Label* help = help_.Get())
        help->Text = kHelp;
    // Fills the labels now, so that they do not show the prefab's own text until the first Frame.
    Update_Overlay();
}

// Treats the point as lying on the z = 0 plane. Without a main camera the point comes back
// unchanged, as it does in World_Of.
eng::Vec2 Editor_Front::Screen_Of(eng::Vec2 world) const {
    const eng::Camera* camera = eng::Camera::Main(app_.Get_Engine());
    return camera ? eng::Vec2(camera->World_To_Screen({world, 0.0f})) : world;
}

// The reverse of Screen_Of: follows the camera's ray through the pixel to where it meets the z = 0
// plane.
eng::Vec2 Editor_Front::World_Of(eng::Vec2 screen) const {
    const eng::Camera* camera = eng::Camera::Main(app_.Get_Engine());
    if (!camera)
        return screen;
    const eng::Ray ray = camera->Screen_Point_To_Ray(screen);
    // A ray almost parallel to the plane would divide by nearly zero, so its origin is used
    // instead.
    if (std::fabs(ray.Direction.z) < 1e-6f)
        return eng::Vec2(ray.Origin);
    // Solves Origin.z + s * Direction.z = 0 for s: an origin at z = -10 and a direction z of 1
    // give s = 10.
    return eng::Vec2(ray.Point_At(-ray.Origin.z / ray.Direction.z));
}

// Common end of the design commands. A failed one leaves its error as the message and skips the
// refresh; a successful one clears the old message.
void Editor_Front::Edited(bool ok, const std::string& error) {
    message_ = ok ? "" : error;
    if (ok)
        session_.Refresh();
    // The count is read after the command, since a removal or an undo can shrink the list. With
    // the last of three tubes selected, removing it leaves a count of 2 and moves the selection
    // from 2 to 1.
    const int count = static_cast<int>(session_.Editor().Design().Tubes.size());
    if (selected_ >= count)
        selected_ = count - 1;
    // An empty design gives count - 1 = -1, which becomes 0. So selected_ can be 0 with no tube
    // there, and code that indexes Tubes has to check for that.
    if (selected_ < 0)
        selected_ = 0;
}

// The modes are tested in order: playing, then typing, then plain editing. Each of the first two
// returns before the command switch.
void Editor_Front::On_Key(e_Key key, bool fine) {
    if (playing_) {
        if (key == e_Key::Play)
            Toggle_Play();
        return;
    }
    Level_Editor& editor = session_.Editor();
    std::string error;
    // While text is being typed, the command keys are swallowed. E, for one, both turns a tube and
    // is a legal character of the data string.
    if (typing_) {
        if (key == e_Key::Enter) {
            // Typing ends whether or not the string is accepted. After a refusal, Type_Data starts
            // again from the tube's current string, not from the rejected text.
            typing_ = false;
            Edited(editor.Set_Data_String(selected_, typed_, error), error);
        } else if (key == e_Key::Cancel || key == e_Key::Type_Data) {
            typing_ = false;
        } else if (key == e_Key::Erase && !typed_.empty()) {
            typed_.pop_back();
        }
        return;
    }
    const Level_Design& d = editor.Design();
    const bool has_tube = selected_ < static_cast<int>(d.Tubes.size());
    // Null when there is no tube. The commands below test it first, so they then reach Edited as
    // failed with an empty error, and no message appears.
    const Tube_Design* t = has_tube ? &d.Tubes[static_cast<size_t>(selected_)] : nullptr;
    const float step = fine ? 0.01f : 0.1f;
    const float turn = fine ? 1.0f : 15.0f;
    const float segment = fine ? 0.01f : 0.05f;
    switch (key) {
        case e_Key::Next_Tube:
            // The modulo below needs at least one tube.
            if (!d.Tubes.empty())
                selected_ = (selected_ + 1) % static_cast<int>(d.Tubes.size());
            return;
        case e_Key::New_Tube: {
            const Play_Area& a = session_.Checks().Area();
            // Centres the tube in the play area, half a unit above its bottom, both rounded to
            // tenths. Left -1.2 and Right 2 give 0.8 * 5 = 4, so x = 0.4; Bottom -3.2 gives -32 +
            // 5 = -27, so y = -2.7.
            const bool ok = editor.Add_Tube(std::round((a.Left + a.Right) * 5) / 10,
                                            std::round(a.Bottom * 10 + 5) / 10, 0, 8, error);
            // The new tube is taken to be the last in the list. It is selected before Edited runs,
            // so the range check there sees the new index.
            if (ok)
                selected_ = static_cast<int>(editor.Design().Tubes.size()) - 1;
            return Edited(ok, error);
        }
        // Edited takes the error by reference, so it reads the text the command has filled in,
        // whichever argument is evaluated first.
        case e_Key::Remove_Tube: return Edited(editor.Remove_Tube(selected_, error), error);
        case e_Key::Turn_Left: return Edited(t && editor.Turn_Tube(selected_, t->Angle + turn, error), error);
        case e_Key::Turn_Right:
            return Edited(t && editor.Turn_Tube(selected_, t->Angle - turn, error), error);
        case e_Key::Left: return Edited(t && editor.Move_Tube(selected_, t->X - step, t->Y, error), error);
        case e_Key::Right: return Edited(t && editor.Move_Tube(selected_, t->X + step, t->Y, error), error);
        case e_Key::Up: return Edited(t && editor.Move_Tube(selected_, t->X, t->Y + step, error), error);
        case e_Key::Down: return Edited(t && editor.Move_Tube(selected_, t->X, t->Y - step, error), error);
        case e_Key::More_Bones:
            return Edited(t && editor.Set_Bone_Count(selected_, t->Bone_Count() + 1, error), error);
        case e_Key::Fewer_Bones:
            return Edited(t && editor.Set_Bone_Count(selected_, t->Bone_Count() - 1, error), error);
        case e_Key::Longer_Segments:
            return Edited(t && editor.Set_Segment_Size(selected_, t->Segment_Size + segment, error), error);
        case e_Key::Shorter_Segments:
            return Edited(t && editor.Set_Segment_Size(selected_, t->Segment_Size - segment, error), error);
        case e_Key::Heater: heater_ = !heater_; return;
        case e_Key::Guide: return Edited(t && editor.Mark_Guide(selected_, error), error);
        case e_Key::Next_Plug:
            return Edited(editor.Set_Plug(Next_Of(session_.Plug_Choices(), d.Plug), error), error);
        case e_Key::Next_Background:
            return Edited(editor.Set_Background(Next_Of(session_.Background_Choices(), d.Background), error),
                          error);
        case e_Key::Type_Data:
            if (t) {
                typing_ = true;
                // Typing starts from the tube's present string, so a small change does not mean
                // entering all of it again.
                typed_ = t->Data_String();
            }
            return;
        // The text is passed every time, but Edited shows it only when the undo fails.
        case e_Key::Undo: return Edited(editor.Undo(), "nothing to undo");
        case e_Key::Redo: return Edited(editor.Redo(), "nothing to redo");
        case e_Key::Save: {
            // What the session reports about the save becomes the message. Trailing newlines are
            // stripped, as they would add blank lines to the status.
            std::ostringstream out;
            session_.Save(out);
            message_ = out.str();
            while (!message_.empty() && message_.back() == '\n') message_.pop_back();
            return;
        }
        case e_Key::Play: return Toggle_Play();
        // These keys have a meaning only while typing, which was handled above.
        case e_Key::Enter:
        case e_Key::Erase:
        case e_Key::Cancel: return;
    }
}

void Editor_Front::On_Text(const std::string& text) {
    if (!typing_)
        return;
    // Characters are filtered one by one, so a pasted "0,5|-1x" keeps "0,5|-1". Beyond 1024
    // characters the rest is dropped. Whether the whole makes sense is left to Set_Data_String on
    // Enter.
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '|' || c == 'E' || c == 'e' ||
            c == '+')
            if (typed_.size() < 1024)
                typed_ += c;
}

// Down chooses hold_, and Drag and Up follow it, so turning the heater on or off in the middle of
// a press does not change what that press does.
void Editor_Front::On_Pointer(const eng::Pointer_Event& e) {
    if (playing_ || typing_)
        return;
    Level_Bench& bench = session_.Bench();
    std::string error;
    switch (e.Type) {
        case eng::Pointer_Event::Kind::Down: {
            // Stored at the press as well as on drags, so that Frame heats the right spot even if
            // the pointer never moves.
            pointer_ = e.Position;
            const int t = bench.Tube_At(e.Position, kReach);
            // The heater comes before bending, so with it on a press does not bend even hot glass.
            // A press off the glass still starts heating, with the selection as it was.
            if (heater_) {
                if (t >= 0)
                    selected_ = t;
                hold_ = e_Hold::Heat;
                return;
            }
            // As in play, a press anywhere bends the glass while some of it is hot.
            ProceduralCylinder* hot = bench.Tube(selected_);
            // It is the selected tube that must be hot, not the one under the pointer, so pressing
            // on another tube meanwhile does not select it.
            if (hot && !hot->Get_Hot_Bones().empty()) {
                hold_ = e_Hold::Bend;
                bench.Bender(selected_)->On_Pointer_Down(e.Position);
                return;
            }
            if (t < 0)
                return;
            selected_ = t;
            {
                const Tube_Design& d = session_.Editor().Design().Tubes[static_cast<size_t>(t)];
                hold_ = e_Hold::Move;
                // Keeps the tube from jumping to the pointer: a base at (1, 0) grabbed at (1.2,
                // 0.9) gives (-0.2, -0.9), which is added to each later pointer position.
                grab_offset_ = eng::Vec2(d.X, d.Y) - World_Of(e.Position);
            }
            return;
        }
        case eng::Pointer_Event::Kind::Drag:
            // This is all a heating drag needs, since Frame does the warming.
            pointer_ = e.Position;
            if (hold_ == e_Hold::Bend) {
                if (Pipe_Control* bender = bench.Bender(selected_))
                    bender->On_Drag(e.Delta);
            } else if (hold_ == e_Hold::Move) {
                // Only the bench shows the move. The design is left alone until the release, so a
                // whole drag is one edit and not one for each event.
                bench.Preview_Move(selected_, World_Of(e.Position) + grab_offset_);
            }
            return;
        case eng::Pointer_Event::Kind::Up: {
            const e_Hold was = hold_;
            hold_ = e_Hold::None;
            if (was == e_Hold::Bend) {
                // The bend is released before the shape is read, so the design gets the finished
                // shape.
                bench.Release_Bend(selected_);
                Edited(session_.Editor().Set_Work_Shape(selected_, bench.Shape(selected_), error), error);
            } else if (was == e_Hold::Move) {
                eng::Vec2 base = World_Of(e.Position) + grab_offset_;
                // For example 1.2345 becomes 1.23.
                base = glm::round(base * 100.0f) / 100.0f;  // a hand's place to the centimetre
                const Tube_Design& d = session_.Editor().Design().Tubes[static_cast<size_t>(selected_)];
                // A release that rounds to the tube's own place makes no edit. Refresh then puts
                // the bench back to the design, undoing the small previewed shift.
                if (base != eng::Vec2(d.X, d.Y))
                    Edited(session_.Editor().Move_Tube(selected_, base.x, base.y, error), error);
                else
                    session_.Refresh();
            }
            return;
        }
    }
}

// Leaving play only shows the bench again and clears the flag; the played level is hidden by the
// next Frame.
void Editor_Front::Toggle_Play() {
    if (playing_) {
        playing_ = false;
        session_.Bench().Set_Visible(true);
        message_.clear();
        return;
    }
    if (session_.Editor().Design().Tubes.empty()) {
        message_ = "add a tube first (N)";
        return;
    }
    std::string error;
    const std::string text = session_.Text(error);
    // An empty text means the level could not be written out, and the error says why. Editing then
    // goes on with the bench still visible.
    if (text.empty()) {
        message_ = error;
        return;
    }
    // While playing, On_Pointer ignores events, so the release of a press still held would not
    // arrive to end it.
    hold_ = e_Hold::None;
    // The text has to be registered under the level's name before Retry_Level below, or the game
    // would load the level without the latest edits.
    app_.Get_Engine().Scenes().Set_Scene_Text(session_.Name(), text);
    session_.Bench().Set_Visible(false);
    if (Game_Control* game = Orv::Game_Control)
        game->Retry_Level();  // the level as it stands now
    playing_ = true;
    message_.clear();
}

void Editor_Front::Hide_Played_Level() {
    // While editing, the game's copy of the level stays loaded behind the bench, out of sight.
    if (const Player_Control* player = Orv::Player_Control) {
        // Pointers to the two refs let one loop serve both roots. This runs every editing frame,
        // since a level may finish loading after play has ended; the active test spares repeated
        // calls.
        for (const auto* root : {&player->Pipes_Root, &player->Guides_Root})
            if (eng::Scene_Object* o = root->Get(); o && o->Active_Self())
                o->Set_Active(false);
    }
}

void Editor_Front::Frame() {
    if (!playing_) {
        Hide_Played_Level();
        session_.Bench().Highlight(selected_);
        // Heat is applied per frame and not per pointer event, so a pointer held still keeps
        // warming the glass.
        if (hold_ == e_Hold::Heat)
            session_.Bench().Heat_At(selected_, pointer_, kHeat_Reach);
    }
    Update_Overlay();
}

// Rebuilds all the overlay text from the current state, with no record of what changed. A missing
// label is skipped.
void Editor_Front::Update_Overlay() {
    const Level_Design& d = session_.Editor().Design();
    std::string status;
    if (playing_) {
        status = "PLAYING " + session_.Name() + "   P: back to editing";
    } else {
        status = "EDITING " + session_.Name() + (session_.Is_New() ? " (new)" : "") +
                 (session_.Editor().Changed() ? "   unsaved changes" : "   saved") + "\n";
        if (d.Tubes.empty()) {
            status += "no tube yet: N adds one\n";
        } else {
            // Relies on Edited having kept selected_ within the list.
            const Tube_Design& t = d.Tubes[static_cast<size_t>(selected_)];
            status += t.Name + " (" + std::to_string(selected_ + 1) + "/" + std::to_string(d.Tubes.size()) +
                      ")  bones " + std::to_string(t.Bone_Count()) + "  seg " + Number(t.Segment_Size) +
                      "  at " + Number(t.X) + ", " + Number(t.Y) + "  angle " + Number(t.Angle) + "\n" +
                      (t.Work == t.Guide ? "" : "bent on the bench: G marks it as the guide\n");
        }
        status += "plug " + Or_None(d.Plug) + "   wall " + Or_None(d.Background) + "   heater " +
                  (heater_ ? "ON" : "off");
        // The text being typed takes the place of the last message until typing ends.
        if (typing_)
            status += "\ndata string: " + typed_ + "_   (Enter sets it, D cancels)";
        else if (!message_.empty())
            status += "\n" + message_;
    }
    if (eng::Text_Label* s = status_.Get())
        s->Text = status;
    if (eng::Scene_Object* help = help_.Get() ? &help_.Get()->Object() : nullptr)
        help->Set_Active(!playing_);

    // Nothing is checked while playing; the empty list clears the problem text and hides the
    // markers' labels further down.
    const std::vector<Level_Problem> problems = playing_ ? std::vector<Level_Problem>{} : session_.Problems();
    std::string listed;
    for (const Level_Problem& p : problems) listed += (listed.empty() ? "" : "\n") + p.Message;
    if (eng::Text_Label* l = problems_.Get())
        l->Text = listed;
    // One label beside each marker on the bench.
    eng::Scene_Object* overlay = overlay_.Get();
    eng::Scene_Object* model = overlay ? overlay->Find("Problem_Label") : nullptr;
    // Problems at one place share a label, which sits on the side of the marker with more room.
    std::vector<std::pair<eng::Vec2, std::string>> places;
    for (const Level_Problem& p : problems) {
        // A negative index means the problem belongs to no tube, so it has no marker and appears
        // in the list alone.
        if (p.Tube < 0)
            continue;
        auto same = std::find_if(places.begin(), places.end(),
                                 [&p](const auto& place) { return place.first == p.At; });
        // Beside the marker the rule alone says enough: the list names the tube and the point.
        std::string rule = p.Message;
        // Cuts after the first ": " and before the last " at (", so "A: too close at (1, 2)"
        // becomes "too close". A message without these marks stays whole.
        if (const size_t name = rule.find(": "); name != std::string::npos)
            rule = rule.substr(name + 2);
        if (const size_t at = rule.rfind(" at ("); at != std::string::npos)
            rule = rule.substr(0, at);
        if (same == places.end())
            places.emplace_back(p.At, rule);
        else
            same->second += "\n" + rule;
    }
    size_t shown = 0;
    for (const auto& [where, text] : places) {
        if (!model)
            break;
        // Labels are kept between calls and reused. As shown grows by one at a time, one new copy
        // is enough whenever the pool runs out.
        if (shown == problem_labels_.size())
            problem_labels_.push_back(&app_.Get_Engine().Instantiate(*model, overlay));
        eng::Scene_Object* o = problem_labels_[shown++].Get();
        if (!o)
            continue;
        o->Set_Active(true);
        if (auto* label = o->Get_Component<eng::Text_Label>()) {
            const eng::Vec2 at = Screen_Of(where);
            // A marker right of the middle gets its text on the left, aligned right so that it
            // ends beside the marker. At x = 800 the box then runs from 240 to 770.
            const bool left = at.x > eng::kScreen_Width / 2;
            label->Text = text;
            label->Alignment =
                left ? eng::Text_Label::e_Alignment::Right : eng::Text_Label::e_Alignment::Left;
            label->Offset_Min = at + eng::Vec2(left ? -560.0f : 30.0f, -40.0f);
            label->Offset_Max = at + eng::Vec2(left ? -30.0f : 560.0f, 40.0f);
        }
    }
    // Labels left over from a call with more places are hidden, not destroyed, and so stay ready
    // for reuse.
    for (size_t i = shown; i < problem_labels_.size(); ++i)
        if (eng::Scene_Object* o = problem_labels_[i].Get())
            o->Set_Active(false);
}

}  // namespace neon
