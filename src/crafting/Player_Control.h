// Player_Control: the level's crafting state machine — modes, tool roots, progress, coin thresholds,
// the Next and Complete buttons, pointer handling per mode, completion and failure.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Renderer_Component;
}

namespace neon {

class Frame_Control;
class Heater_Control;
class Painter_Control;
class Pipe_Control;
class Plugin_Control;
class ProceduralCylinder;

class Player_Control : public eng::Component {
    ENG_COMPONENT(Player_Control)
public:
    // The crafting stages of a level, in play order. The names are the level sections reported
    // to analytics.
    enum class e_Game_Mode : int32_t { Bending = 0, Painting = 1, Frame = 2, Plugin = 3 };
    static const char* Mode_Name(e_Game_Mode mode);

    // Set in the level scene.
    eng::Ref<eng::Scene_Object> Guides_Root;  // child i is the guide of pipe i
    eng::Ref<eng::Scene_Object> Pipes_Root;   // children are the pipes, in bending order

    // Run-time state.
    std::vector<eng::Ref<::neon::Pipe_Control>> Pipe_Controls;
    eng::Ref<::neon::Pipe_Control> Active_Pipe_Control;
    eng::Ref<ProceduralCylinder> Active_Guide_Pipe;
    int Active_Pipe_Index = 0;
    eng::Ref<::neon::Heater_Control> Active_Heater_Control;
    bool Heater_Selected = false;
    e_Game_Mode Game_Mode = e_Game_Mode::Bending;
    eng::Ref<::neon::Painter_Control> Active_Painter_Control;
    bool Painter_Selected = false;
    eng::Ref<::neon::Plugin_Control> Active_Plugin_Control;
    bool Plugin_Selected = false;
    eng::Vec2 Pointer_Position{0.0f};
    int Bend_Try = 0;
    bool Auto_Release_Heater = true;
    bool Auto_Release_Painter = true;
    float Current_Level_Progress = 0;
    float Prev_Level_Progress = 0;
    std::array<float, 3> Feedback_Tresholds{0.33f, 0.66f, 0.92f};
    std::array<bool, 3> Tresholds_Passed{false, false, false};

    // --- flow ---
    // Level start: guides copied from the authored pipes, pipes straightened, bending entered.
    virtual void Init_Player();
    // Every frame while playing: the active pipe's update, then the heater auto-release check.
    virtual void Update_Player_Control();

    // --- modes ---
    void Switch_To_Bending_Mode();
    void Switch_To_Painting_Mode();
    void Switch_To_Frame_Mode();
    void Switch_To_Plugin_Mode();
    void Switch_To_Next_Pipe_For_Bending();
    void Activate_Pipe(int p_index);
    void Show_Paint_View();
    void Activate_First_Plugin();

    // --- buttons of the in-game and failed screens ---
    void Game_Screen_Next_Button_Clicked();
    void Game_Screen_Skip_Button_Clicked();
    virtual void Fail_Screen_Skip_Button_Clicked();
    void Game_Screen_Complete_Button_Clicked();
    void Show_Final_View();
    void Level_Completed();

    // --- failure ---
    // A pipe burst at world position `pos`: crash effects, then the level fails.
    virtual void Pipe_Exploded(eng::Vec3 pos);
    void Player_Failed();

    // --- progress, thresholds and buttons ---
    // Mean painted share of all pipes, reported; with `show_complete_button` also the button rule.
    float Update_Paint_Progress(bool show_complete_button);
    void Update_Frame_Progress(float ratio);
    void Update_Plugin_Progress(bool show_complete_button);
    // Bending progress while automatic bending turns hot bones (every frame).
    virtual void Update_Level_Progress_Immediate();
    void Check_Level_Progress_Treshold_Pass(float current_ratio);
    // Coins for one passed threshold, from the settings range; paid and shown. Returns them.
    int Successful_Action_Give_Coins();
    void Reset_Success_Tresholds();
    void Show_Hide_Next_Button(float ratio);
    void Show_Next_Complete_Button();
    void Hide_Next_Complete_Button();

    // --- painting selection ---
    void Select_Pipe_For_Painting(Painter_Control& painter, Pipe_Control& selected_pipe);
    void Unselect_Pipes_For_Painting();
    void Select_Painter(Painter_Control& painter);
    void Unselect_Painters();
    void Dim_Background();
    void Undim_Background();
    void Undim_Renderer(eng::Renderer_Component& renderer);

    eng::Vec2 Get_Pointer_Position() const { return Pointer_Position; }

    // --- pointer handling ---
    virtual void On_Pointer_Down(eng::Vec2 pos);
    virtual void On_Pointer_Up(eng::Vec2 pos);
    virtual void On_Drag(eng::Vec2 delta);
    void Check_Auto_Release_Heater();
    void Check_Auto_Release_Painter();
    // Puts a held heater, painter or plug back at rest, as its release would. For when the finger
    // that holds it stops reaching it: the level is being reloaded, or the stage moved on under it.
    void Release_Held_Tool();
    // Measures the bending progress after the next physics step.
    eng::Routine Update_Bending_Progress();
    // A release changed the active pipe's shape.
    virtual void Pipe_Bent();
    void Undo_Last_Step();
    // An undo restored a shape; the undo button hides once no step is left.
    virtual void Update_Undo_Button();

private:
    bool Advance_Pending = false;  // Next was pressed and its advance has not acted yet
    eng::Routine Delayed_Advance();
    eng::Routine Delayed_Auto_Release(float delay);
    void Show_Tool_Roots(bool heaters, bool painters, bool frames, bool plugins);
    void Enter_Mode(e_Game_Mode mode);
    // The tool of class T under screen point `pos` (ray from the main camera), or null.
    template <class T>
    T* Pick_Tool(eng::Vec2 pos) const;
};

}  // namespace neon
