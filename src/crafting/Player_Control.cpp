/*
 * Runs a level from the first bend to the final lit view. The stages follow in a fixed order,
 * bending, painting, frame and plugin, and one whose tools are not active passes straight on to
 * the next. Init_Player comes first: it makes the guides, straightens the tubes and enters the
 * first stage. Progress reports move the bar, pay coins at thresholds and bring up Next or
 * Complete, while Next and Skip share one delayed advance. Game_Mode and the active tube index
 * steer all of this, so they must change together with what is on screen.
 */
#include "crafting/Player_Control.h"

#include "core/Game_Control.h"
#include "core/Level_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "core/Tutorial_Control.h"
#include "crafting/Frame_Control.h"
#include "crafting/Heater_Control.h"
#include "crafting/Painter_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/fx/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer_Component.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "monetization/Analytics_Control.h"
#include "monetization/Monetization_Control.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "ui/Audio_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Player_Control::Describe(eng::Field_List<Player_Control>& f) {
    f("Guides_Root", &Player_Control::Guides_Root)("Pipes_Root", &Player_Control::Pipes_Root);
}
ENG_REGISTER_COMPONENT(Player_Control);

const char* Player_Control::Mode_Name(e_Game_Mode mode) {
    switch (mode) {
        case e_Game_Mode::Bending: return "Bending";
        case e_Game_Mode::Painting: return "Painting";
        case e_Game_Mode::Frame: return "Frame";
        case e_Game_Mode::Plugin: return "Plugin";
    }
    // Reached only by a value outside the enum, which is named as Bending.
    return "Bending";
}

namespace {
// This helper and the next dereference without a check, so the Orv globals must be set before a
// method that uses them runs.
Game_Screen_Control& Game_Screen() { return *Orv::UI_Control->Game_Screen_Control; }
Game_Control& Game() { return *Orv::Game_Control; }

// Copies the direct children into a list in child order; an unset root gives an empty one. The
// position in this list is the index that Active_Pipe_Index refers to and that pairs a tube with
// its guide.
std::vector<eng::Scene_Object*> Children(const eng::Ref<eng::Scene_Object>& root) {
    std::vector<eng::Scene_Object*> out;
    if (const eng::Scene_Object* r = root.Get())
        for (size_t i = 0; i < r->Child_Count(); ++i) out.push_back(r->Child(i));
    return out;
}

void Set_Shown(const eng::Ref<eng::Scene_Object>& object, bool shown) {
    if (eng::Scene_Object* o = object.Get())
        o->Set_Active(shown);
}
}  // namespace

// --- A. level start ---

void Player_Control::Init_Player() {
    Orv::Camera_Control->Hide_Glow_FX();
    eng::Engine& engine = Get_Engine();
    // Guides are copied before the pipes are straightened, so they keep the authored shapes.
    std::vector<ProceduralCylinder*> guides;
    for (eng::Scene_Object* pipe : Children(Pipes_Root)) {
        eng::Scene_Object& copy = engine.Instantiate(*pipe, Guides_Root.Get());
        // The copy hangs under a different parent, so the tube's position and rotation are put on
        // it explicitly to lay the guide over its tube.
        copy.Set_Position(pipe->Position());
        copy.Set_Rotation(pipe->Rotation());
        auto* cylinder = copy.Get_Component<ProceduralCylinder>();
        if (cylinder)
            cylinder->Convert_To_Guide();
        // Pushed even when null: the loop below pairs guides[i] with pipes[i], and a left-out
        // entry would shift every later pair by one.
        guides.push_back(cylinder);
    }
    const std::vector<eng::Scene_Object*> pipes = Children(Pipes_Root);
    for (size_t i = 0; i < pipes.size(); ++i) {
        if (auto* cylinder = pipes[i]->Get_Component<ProceduralCylinder>()) {
            cylinder->Init_As_Straight_Pipe();
            cylinder->Guide_Pipe = guides[i];
        }
    }
    // Cleared first so that a second call does not list tubes twice, which would distort the
    // average in Update_Paint_Progress.
    Pipe_Controls.clear();
    if (eng::Scene_Object* root = Pipes_Root.Get())
        for (Pipe_Control* p : root->Get_Components_In_Children<Pipe_Control>(true))
            Pipe_Controls.push_back(p);
    // Comes last, because entering the bending stage activates tube 0 together with its guide, and
    // the guides are created above.
    Switch_To_Bending_Mode();
}

void Player_Control::Update_Player_Control() {
    if (Pipe_Control* pipe = Active_Pipe_Control.Get())
        pipe->Update_Pipe_Control();
    Check_Auto_Release_Heater();
}

// --- B. mode entry ---

void Player_Control::Switch_To_Bending_Mode() {
    if (!Game().Heaters_Active())
        return Switch_To_Painting_Mode();
    Enter_Mode(e_Game_Mode::Bending);
}

void Player_Control::Switch_To_Painting_Mode() {
    if (!Game().Painters_Active()) {
        // Activate_Pipe hides the tubes after the active one, and the painting stage that would
        // show them again is being passed over, so they are brought back here.
        Show_Paint_View();
        return Switch_To_Frame_Mode();
    }
    Enter_Mode(e_Game_Mode::Painting);
}

void Player_Control::Switch_To_Frame_Mode() {
    // The painting stage is over whether or not it was played.
    Game().Paint_Mode_Completed();
    if (!Game().Frames_Active())
        return Switch_To_Plugin_Mode();
    Enter_Mode(e_Game_Mode::Frame);
}

void Player_Control::Switch_To_Plugin_Mode() {
    if (!Game().Plugins_Active()) {
        // With no plugin stage to play, the level ends as if Complete had been pressed. Game_Mode
        // has not been switched to Plugin on this path, so coming from an earlier stage it is Next
        // that gets hidden.
        Hide_Next_Complete_Button();
        Game_Screen().Complete_Button_Clicked();
        return;
    }
    Enter_Mode(e_Game_Mode::Plugin);
}

// Gives each of the four roots an explicit state, so nothing from the previous stage stays visible
// by omission. A root that is not set is skipped.
void Player_Control::Show_Tool_Roots(bool heaters, bool painters, bool frames, bool plugins) {
    Set_Shown(Game().Heaters_Root, heaters);
    Set_Shown(Game().Painters_Root, painters);
    Set_Shown(Game().Frames_Root, frames);
    Set_Shown(Game().Plugins_Root, plugins);
}

void Player_Control::Enter_Mode(e_Game_Mode mode) {
    const bool bending = mode == e_Game_Mode::Bending;
    if (!bending)
        Orv::Analytics_Control->Send_Level_Section_Complete();  // the mode being left
    // A tool still held (Skip pressed by another finger) belongs to the stage being left: the new
    // stage's release would not reach it, and it would stay lit wherever it was let go.
    Release_Held_Tool();
    // Has to run before Game_Mode changes, because the mode picks the button: going from Frame to
    // Plugin this hides Next, whereas after the change it would hide Complete and leave Next on
    // screen.
    Hide_Next_Complete_Button();
    Game_Mode = mode;
    switch (mode) {
        case e_Game_Mode::Bending: Show_Tool_Roots(true, false, false, false); break;
        case e_Game_Mode::Painting: Show_Tool_Roots(false, true, false, false); break;
        case e_Game_Mode::Frame: Show_Tool_Roots(false, false, true, false); break;
        // The frame stays visible while the plugs are handled.
        case e_Game_Mode::Plugin: Show_Tool_Roots(false, false, true, true); break;
    }
    if (mode == e_Game_Mode::Plugin)
        Activate_First_Plugin();
    if (!bending)
        Game_Screen().Hide_Undo_Button();
    Game_Screen().Show_Progress_Bar();
    Game_Screen().Update_Level_Progress(0);
    // Flags left over from the previous stage would keep the new one from paying coins at the same
    // thresholds.
    Reset_Success_Tresholds();
    // The setup of each stage follows the reset above, so progress reported from here on is
    // measured from 0 for the new stage.
    switch (mode) {
        case e_Game_Mode::Bending: Activate_Pipe(0); break;
        case e_Game_Mode::Painting:
            Show_Paint_View();
            Orv::Tutorial_Control->Paint_Mode();
            break;
        case e_Game_Mode::Frame:
            Orv::Tutorial_Control->Frame_Mode();
            Game().Init_Frames();
            break;
        case e_Game_Mode::Plugin: Orv::Tutorial_Control->Plugin_Mode(); break;
    }
    Orv::Analytics_Control->Send_Level_Section_Start();
}

// Makes tube p_index the active one. With 4 tubes and p_index 1, tubes 2 and 3 are hidden, 0 and 1
// are cooled, and 1 is shown with its guide. An index past the end hides nothing and leaves the
// active references as they were.
void Player_Control::Activate_Pipe(int p_index) {
    Active_Pipe_Index = p_index;
    const std::vector<eng::Scene_Object*> pipes = Children(Pipes_Root);
    for (size_t i = 0; i < pipes.size(); ++i) {
        if (static_cast<int>(i) > p_index)
            pipes[i]->Set_Active(false);
        else if (auto* pipe = pipes[i]->Get_Component<Pipe_Control>())
            pipe->Cool_Bones();
    }
    if (p_index >= 0 && static_cast<size_t>(p_index) < pipes.size()) {
        pipes[p_index]->Set_Active(true);
        Active_Pipe_Control = pipes[p_index]->Get_Component<Pipe_Control>();
    }
    const std::vector<eng::Scene_Object*> guides = Children(Guides_Root);
    if (p_index >= 0 && static_cast<size_t>(p_index) < guides.size()) {
        guides[p_index]->Set_Active(true);
        Active_Guide_Pipe = guides[p_index]->Get_Component<ProceduralCylinder>();
    }
}

// Shows all tubes in the paint material, cooled, and hides the guides, which matter only while
// bending. It also runs when painting is passed over, so it must not rely on painters being there.
void Player_Control::Show_Paint_View() {
    for (eng::Scene_Object* pipe : Children(Pipes_Root)) {
        pipe->Set_Active(true);
        if (auto* renderer = pipe->Get_Component<eng::Skinned_Mesh_Renderer>())
            renderer->Set_Shared_Material(Orv::Settings->Tube_Paint_Material);
        if (auto* control = pipe->Get_Component<Pipe_Control>())
            control->Cool_Bones();
    }
    for (eng::Scene_Object* guide : Children(Guides_Root)) guide->Set_Active(false);
}

// Looks at the first child only: with an empty root, or a first child without a Plugin_Control, no
// plug is activated.
void Player_Control::Activate_First_Plugin() {
    const std::vector<eng::Scene_Object*> plugs = Children(Game().Plugins_Root);
    if (plugs.empty())
        return;
    if (auto* plug = plugs.front()->Get_Component<Plugin_Control>())
        plug->Activate_Icon();
}

// --- C. advance, F. completion, G. skip ---

void Player_Control::Game_Screen_Next_Button_Clicked() {
    // Next stays on screen until the stage it starts hides it: a second tap meanwhile is the same
    // request, not a second advance that would pass over a tube or a stage unseen.
    if (Advance_Pending)
        return;
    // Set before the interstitial and the routine start, so that a tap arriving during either is
    // turned away. Delayed_Advance clears it.
    Advance_Pending = true;
    Orv::Monetization_Control->Show_Interstitial();
    Start_Routine(Delayed_Advance());
}

eng::Routine Player_Control::Delayed_Advance() {
    co_await eng::Wait_Seconds{0.1f};
    // Cleared ahead of the early exit below; otherwise a play that failed during the wait would
    // leave Next dead afterwards.
    Advance_Pending = false;
    // A burst or a Retry in that tenth of a second ended the play Next was pressed in: moving on
    // now would change the tube under the failed screen, whose Skip would then finish the wrong one.
    if (!Game().Playing)
        co_return;
    // Acts on the mode current now, not when Next was pressed.
    switch (Game_Mode) {
        case e_Game_Mode::Bending:
            // With 3 tubes, indices 0 and 1 move on to the next tube and index 2 goes on to
            // painting. The count becomes an int before the subtraction, so an empty root gives -1
            // and not a huge unsigned number.
            if (Active_Pipe_Index < static_cast<int>(Children(Pipes_Root).size()) - 1) {
                Switch_To_Next_Pipe_For_Bending();
                Auto_Release_Heater = true;
            } else {
                Switch_To_Painting_Mode();
            }
            break;
        case e_Game_Mode::Painting: Switch_To_Frame_Mode(); break;
        case e_Game_Mode::Frame: Switch_To_Plugin_Mode(); break;
        case e_Game_Mode::Plugin: break;  // the plugin stage ends with Complete
    }
}

// Stays in the bending stage without going through Enter_Mode, so it repeats the parts a new tube
// needs: the button hidden, the bar at 0 and the thresholds ready to pay again.
void Player_Control::Switch_To_Next_Pipe_For_Bending() {
    Activate_Pipe(Active_Pipe_Index + 1);
    Hide_Next_Complete_Button();
    Game_Screen().Update_Level_Progress(0);
    Reset_Success_Tresholds();
}

void Player_Control::Game_Screen_Skip_Button_Clicked() {
    // Works on the active tube whatever the stage. While an advance is pending the tube is still
    // completed, but the call below does not advance a second time.
    if (Pipe_Control* pipe = Active_Pipe_Control.Get())
        pipe->Auto_Complete_Pipe(false);
    Game_Screen_Next_Button_Clicked();
}

void Player_Control::Fail_Screen_Skip_Button_Clicked() { Game_Screen_Skip_Button_Clicked(); }

void Player_Control::Game_Screen_Complete_Button_Clicked() {
    // A plug held by another finger: play stops now, so that finger's release never comes.
    Release_Held_Tool();
    Hide_Next_Complete_Button();
    Show_Final_View();
    Level_Completed();
    Orv::Analytics_Control->Send_Level_Section_Complete();
}

void Player_Control::Show_Final_View() {
    Orv::Camera_Control->Show_Glow_FX();
    for (eng::Scene_Object* pipe : Children(Pipes_Root))
        if (auto* renderer = pipe->Get_Component<eng::Skinned_Mesh_Renderer>())
            renderer->Set_Shared_Material(Orv::Settings->Tube_Paint_Light_Material);
    // Runs after the loop, which would otherwise overwrite any tube materials the plug sets.
    if (Orv::Level_Control && Pipes_Root)
        Orv::Level_Control->Light_With_Level_Plug(*Pipes_Root.Get());
}

void Player_Control::Level_Completed() { Orv::Level_Control->Level_Completed(); }

// --- H. failure ---

void Player_Control::Pipe_Exploded(eng::Vec3 pos) {
    // The heater gets its release while the reference still stands; clearing it first would leave
    // nothing to call, and the heater would never hear that it was let go.
    if (Heater_Control* heater = Active_Heater_Control.Get())
        heater->On_Pointer_Up();
    Active_Heater_Control = nullptr;
    Heater_Selected = false;
    Orv::UI_Control->Play_Tube_Crash_Particles(pos);
    Orv::Audio_Control->Play_Glass_Explode();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Failure, this);
    Orv::Camera_Control->Camera_Shake();
    Player_Failed();
}

void Player_Control::Player_Failed() { Orv::Level_Control->Level_Failed(); }

// --- D. progress and buttons, E. thresholds ---

float Player_Control::Update_Paint_Progress(bool show_complete_button) {
    // Averages over the tubes that still exist: ratios of 1.0, 0.5 and 0 give 0.5, and no tubes
    // give 0 without dividing by zero. The button needs a ratio strictly above the setting, and a
    // later fall does not hide it here.
    float sum = 0;
    size_t count = 0;
    for (auto& ref : Pipe_Controls)
        if (Pipe_Control* pipe = ref.Get()) {
            sum += pipe->Get_Paint_Complete_Ratio();
            ++count;
        }
    const float r = count ? sum / static_cast<float>(count) : 0.0f;
    Game_Screen().Update_Level_Progress(r);
    Check_Level_Progress_Treshold_Pass(r);
    if (show_complete_button && r > Orv::Settings->Paint_Complete_Ratio)
        Show_Next_Complete_Button();
    return r;
}

void Player_Control::Update_Frame_Progress(float ratio) {
    // The success feedback then shows near the middle of the screen, not at the last touch.
    Pointer_Position = {eng::kScreen_Width / 2.0f, eng::kScreen_Height / 2.0f - 200.0f};
    Game_Screen().Update_Level_Progress(ratio);
    Check_Level_Progress_Treshold_Pass(ratio);
    // The comparison is strict, so 0.95 itself does not bring up the button but 0.96 does.
    if (ratio > 0.95f)
        Show_Next_Complete_Button();
}

// Takes no ratio: the bar goes straight to full, and Complete appears on request as long as
// Paint_Complete_Ratio is below 1.
void Player_Control::Update_Plugin_Progress(bool show_complete_button) {
    Game_Screen().Update_Level_Progress(1.0f);
    if (show_complete_button && 1.0f > Orv::Settings->Paint_Complete_Ratio)
        Game_Screen().Show_Complete_Button();
}

void Player_Control::Update_Level_Progress_Immediate() {
    ProceduralCylinder* guide = Active_Guide_Pipe.Get();
    if (!guide)
        return;
    const float r = guide->Get_Guide_Complete_Ratio();
    Game_Screen().Update_Level_Progress(r);
    Check_Level_Progress_Treshold_Pass(r);
    // The bar and the coins follow the bend while a heater is held, but Next is shown or hidden
    // only when none is selected.
    if (!Heater_Selected)
        Show_Hide_Next_Button(r);
}

// Pays coins when progress rises through a threshold between two reports. For a threshold of 0.5,
// going from 0.4 to 0.6 pays and sets its flag; falling back to 0.4 and rising again pays nothing
// until Reset_Success_Tresholds clears the flags.
void Player_Control::Check_Level_Progress_Treshold_Pass(float current_ratio) {
    Current_Level_Progress = current_ratio;
    if (current_ratio != Prev_Level_Progress) {
        for (size_t i = 0; i < Feedback_Tresholds.size(); ++i) {
            const float t = Feedback_Tresholds[i];
            if (Prev_Level_Progress < t && t < current_ratio && !Tresholds_Passed[i]) {
                const int coins = Successful_Action_Give_Coins();
                Game_Screen().Play_Successful_Action_Feedback(coins);
                Tresholds_Passed[i] = true;
                break;  // at most one threshold pays per report
            }
        }
    }
    // Stored whether or not anything was paid, because the next report is compared with it.
    Prev_Level_Progress = current_ratio;
}

// Draws the amount, credits it at once and returns it, so that the caller shows the same number
// the player received.
int Player_Control::Successful_Action_Give_Coins() {
    const glm::ivec2 range = Orv::Settings->Success_Bend_Coins_Range;
    const int coins = Get_Engine().Get_Random().Range(range.x, range.y);  // x itself when y <= x
    Game().Earn_Coins(coins);
    return coins;
}

void Player_Control::Reset_Success_Tresholds() {
    Current_Level_Progress = 0;
    Prev_Level_Progress = 0;
    Tresholds_Passed = {false, false, false};
}

// Works in both directions: when the ratio falls back to the setting or below, Next is taken away
// again.
void Player_Control::Show_Hide_Next_Button(float ratio) {
    if (ratio > Orv::Settings->Shape_Complete_Ratio)
        Show_Next_Complete_Button();
    else
        Hide_Next_Complete_Button();
}

void Player_Control::Show_Next_Complete_Button() {
    if (Game_Mode == e_Game_Mode::Plugin)
        Game_Screen().Show_Complete_Button();
    else
        Game_Screen().Show_Next_Button();
}

void Player_Control::Hide_Next_Complete_Button() {
    if (Game_Mode == e_Game_Mode::Plugin)
        Game_Screen().Hide_Complete_Button();
    else
        Game_Screen().Hide_Next_Button();
}

// --- I. painting selection ---

void Player_Control::Select_Pipe_For_Painting(Painter_Control& painter, Pipe_Control& selected_pipe) {
    const std::vector<eng::Scene_Object*> pipes = Children(Pipes_Root);
    for (size_t i = 0; i < pipes.size(); ++i) {
        if (pipes[i] != &selected_pipe.Object())
            continue;
        if (pipes[i]->Child_Count() > 0)
            pipes[i]->Child(0)->Set_Active(true);
        // The control and the index change together, so Skip completes the tube selected here. A
        // tube that is not a direct child of Pipes_Root changes neither, though the painter is
        // still selected below.
        Active_Pipe_Control = &selected_pipe;
        Active_Pipe_Index = static_cast<int>(i);
        break;
    }
    Select_Painter(painter);
}

// Disables every painter except the given one, inactive objects included, and dims the background.
// Unselect_Painters reverses both.
void Player_Control::Select_Painter(Painter_Control& painter) {
    if (eng::Scene_Object* root = Game().Painters_Root.Get())
        for (Painter_Control* p : root->Get_Components_In_Children<Painter_Control>(true))
            if (p != &painter)
                p->Disable_Painter();
    Dim_Background();
}

// Switches emission off on each renderer's own material instance rather than on the shared
// material. An element that is gone or is not a renderer makes the cast yield null and is skipped.
void Player_Control::Dim_Background() {
    for (auto& ref : Game().Background_Elements)
        if (auto* renderer = dynamic_cast<eng::Renderer_Component*>(ref.Get()))
            renderer->Instance_Material().Disable_Keyword("_EMISSION");
}

// Goes over all tubes, so it need not know which one was selected. Active_Pipe_Control and its
// index keep their values.
void Player_Control::Unselect_Pipes_For_Painting() {
    for (eng::Scene_Object* pipe : Children(Pipes_Root)) {
        if (pipe->Child_Count() > 0)
            pipe->Child(0)->Set_Active(true);
        if (auto* renderer = pipe->Get_Component<eng::Skinned_Mesh_Renderer>())
            Undim_Renderer(*renderer);
    }
    Unselect_Painters();
}

void Player_Control::Undim_Renderer(eng::Renderer_Component& renderer) {
    renderer.Instance_Material().Enable_Keyword("_EMISSION");
}

void Player_Control::Unselect_Painters() {
    if (eng::Scene_Object* root = Game().Painters_Root.Get())
        for (Painter_Control* p : root->Get_Components_In_Children<Painter_Control>(true))
            p->Enable_Painter();
    Undim_Background();
}

// Restores the look by putting Objects_Material back as the shared material instead of enabling
// the keyword again, so every background renderer ends up on that one material, whatever it had
// before dimming.
void Player_Control::Undim_Background() {
    for (auto& ref : Game().Background_Elements)
        if (auto* renderer = dynamic_cast<eng::Renderer_Component*>(ref.Get()))
            renderer->Set_Shared_Material(Orv::Settings->Objects_Material);
}

}  // namespace neon
