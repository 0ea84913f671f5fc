// Editor_Front: the level editor's keys and mouse over a Level_Session, its overlay (status, help, problems
// at the tubes they concern), and the switch between editing the level and playing it.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Ref.h"

namespace eng {
class Scene_Object;
class Text_Label;
}  // namespace eng

namespace neon {

class Game_App;
class Level_Session;

class Editor_Front {
public:
    // What the keys ask for; the window maps its keys onto these (see README).
    enum class e_Key {
        Next_Tube,
        New_Tube,
        Remove_Tube,
        Turn_Left,
        Turn_Right,
        Left,
        Right,
        Up,
        Down,
        More_Bones,
        Fewer_Bones,
        Longer_Segments,
        Shorter_Segments,
        Heater,
        Guide,
        Next_Plug,
        Next_Background,
        Type_Data,
        Undo,
        Redo,
        Save,
        Play,
        Enter,
        Erase,
        Cancel
    };

    // `session` has its level open on `app`'s engine; the overlay is built there at once.
    Editor_Front(Level_Session& session, Game_App& app);

    // `fine`: the small step (shift held) for turns, moves and segment sizes.
    void On_Key(e_Key key, bool fine);
    // Characters typed while a data string is being entered (ignored otherwise).
    void On_Text(const std::string& text);
    // A pointer event of the window, while editing (the game gets them while playing).
    void On_Pointer(const eng::Pointer_Event& e);
    // Once a frame, before the engine ticks: the held heater warms the glass under it; the
    // overlay follows the level.
    void Frame();

    bool Playing() const { return playing_; }
    int Selected() const { return selected_; }
    bool Heater_On() const { return heater_; }
    const std::string& Message() const { return message_; }

private:
    void Edited(bool ok, const std::string& error);
    void Toggle_Play();
    void Hide_Played_Level();
    void Update_Overlay();
    eng::Vec2 Screen_Of(eng::Vec2 world) const;
    eng::Vec2 World_Of(eng::Vec2 screen) const;

    Level_Session& session_;
    Game_App& app_;
    bool playing_ = false;
    bool heater_ = false;
    int selected_ = 0;
    bool typing_ = false;
    std::string typed_;
    std::string message_;  // the last command's answer
    // The press in progress: nothing, moving the selected tube, bending it, heating.
    enum class e_Hold { None, Move, Bend, Heat } hold_ = e_Hold::None;
    eng::Vec2 pointer_{0.0f};
    eng::Vec2 grab_offset_{0.0f};  // tube base minus the pointer's world point, when moving
    eng::Ref<eng::Scene_Object> overlay_;
    eng::Ref<eng::Text_Label> status_, problems_, help_;
    std::vector<eng::Ref<eng::Scene_Object>> problem_labels_;
};

}  // namespace neon
