#include "app/Soak_Checker.h"

#include "app/Game_App.h"
#include "core/Game_Control.h"
#include "core/Input_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/ui/Button.h"
#include "engine/scene/Engine.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item.h"
#include "items/Store_Item_Group.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

Soak_Checker::Soak_Checker(float dt, float softlock_seconds) : dt_(dt), softlock_seconds_(softlock_seconds) {}

bool Soak_Checker::Fail(std::string why) {
    violation_ = std::move(why);
    return false;
}

bool Soak_Checker::Check(Game_App& app) {
    if (!Orv::Game_Control || !Orv::UI_Control || !Orv::Input_Control)
        return Fail("the main scene's controllers are gone");
    bool saved = false;
    return Check_Log(app, saved) && Check_Coins_And_Index(saved) && Check_Items() && Check_Tools(app) &&
           Check_Softlock(app);
}

bool Soak_Checker::Check_Log(Game_App& app, bool& saved) {
    eng::Engine_Log& log = app.Get_Engine().Log();
    for (const eng::Engine_Log::Line& line : log.Lines()) {
        if (line.Severity == eng::Engine_Log::Level::Error)
            return Fail("error in the log: " + line.Text);
        saved = saved || line.Text == "Game Data Saved!";
    }
    log.Clear();
    return true;
}

bool Soak_Checker::Check_Coins_And_Index(bool saved) {
    const Game_Control& game = *Orv::Game_Control;
    if (game.Coins < 0)
        return Fail("coins went negative: " + std::to_string(game.Coins));
    const long long moved = game.Coins_Earned - game.Coins_Spent;
    if (restarted_) {
        // The saved game was read on the first frame; from here on only the coin rules move it.
        restarted_ = false;
        coin_base_ = game.Coins - moved;
        if (game.Current_Level_Index < saved_index_)
            return Fail("the game started at level index " + std::to_string(game.Current_Level_Index) +
                        ", older than the last save (" + std::to_string(saved_index_) + ")");
        index_ = game.Current_Level_Index;
        return true;
    }
    if (game.Coins != coin_base_ + moved)
        return Fail("coins are " + std::to_string(game.Coins) + " but earning and spending account for " +
                    std::to_string(coin_base_ + moved));
    if (game.Current_Level_Index != index_) {
        if (game.Current_Level_Index != index_ + 1 || !saved)
            return Fail("the level index moved from " + std::to_string(index_) + " to " +
                        std::to_string(game.Current_Level_Index) + " outside a level end");
        index_ = game.Current_Level_Index;
        ++levels_ended_;
    }
    if (saved)
        saved_index_ = game.Current_Level_Index;
    return true;
}

bool Soak_Checker::Check_Items() {
    const Game_Elements_Control* elements = Orv::Game_Elements_Control;
    if (!elements)
        return true;
    for (Unlockabe_Item* item : elements->Items()) {
        const int state = static_cast<int>(item->State);
        if (state < 0 || state > static_cast<int>(Unlockabe_Item::e_Item_State::In_Use))
            return Fail("item " + item->Get_Item_Name() + " is in no legal state (" + std::to_string(state) +
                        ")");
        auto* group = dynamic_cast<Store_Item_Group*>(item);
        if (!group)
            continue;
        // Toggle items take each other out of use: one at most is in use, and one is whenever the
        // group is in use and owns any.
        int in_use = 0;
        bool any_owned = false;
        for (const Store_Item* store_item : group->Object().Get_Components_In_Children<Store_Item>(true)) {
            if (!store_item->Toggle_Item)
                continue;
            in_use += store_item->State == Unlockabe_Item::e_Item_State::In_Use;
            any_owned = any_owned || store_item->State >= Unlockabe_Item::e_Item_State::Owned;
        }
        if (in_use > 1)
            return Fail("group " + group->Get_Item_Name() + " has " + std::to_string(in_use) +
                        " items in use");
        if (in_use == 0 && any_owned && group->State == Unlockabe_Item::e_Item_State::In_Use)
            return Fail("group " + group->Get_Item_Name() + " owns items but has none in use");
    }
    return true;
}

bool Soak_Checker::Check_Tools(Game_App& app) {
    const Game_Control& game = *Orv::Game_Control;
    eng::Camera* camera = eng::Camera::Main(app.Get_Engine());
    if (!camera)
        return true;
    // A tool in use that is shown must be where a finger can reach it. Tools slide in and out
    // with the stages, so only one away for seconds on end during play counts as lost.
    constexpr float kMargin = 300.0f;
    std::string away;
    for (const auto& root : {game.Heaters_Root, game.Painters_Root, game.Plugins_Root}) {
        const eng::Scene_Object* object = root.Get();
        if (!object)
            continue;
        auto* group = object->Get_Component<Store_Item_Group>();
        if (!group)
            continue;
        for (const Store_Item* tool : group->Object().Get_Components_In_Children<Store_Item>(true)) {
            if (tool->State != Unlockabe_Item::e_Item_State::In_Use || !tool->Object().Active_In_Hierarchy())
                continue;
            const eng::Vec3 s = camera->World_To_Screen(tool->Object().Position());
            if (!(s.x > -kMargin && s.x < 1080 + kMargin && s.y > -kMargin && s.y < 1920 + kMargin) &&
                away.empty())
                away = "tool " + tool->Get_Item_Name() + " is off screen at (" +
                       std::to_string(static_cast<int>(s.x)) + ", " + std::to_string(static_cast<int>(s.y)) +
                       ")";
        }
    }
    if (away.empty() || !game.Playing) {
        tool_away_for_ = 0;
        return true;
    }
    tool_away_for_ += dt_;
    if (tool_away_for_ > kTool_Away_Seconds)
        return Fail(away + " for " + std::to_string(static_cast<int>(tool_away_for_)) + " s of play");
    return true;
}

bool Soak_Checker::Check_Softlock(Game_App& app) {
    // Input_Enabled gates the level, not the buttons: the end screens and the auction turn it off
    // and are answered with buttons, and a sale plays out for a few seconds with none. Stuck means
    // no input to the level, no transition running and no button to press, for seconds on end.
    const Loading_Screen_Control* loading = Orv::UI_Control->Loading_Screen.Get();
    const bool transition = (loading && loading->Alpha() > 0.0f) ||
                            (Orv::Main_Game_Control && Orv::Main_Game_Control->Level_Starting);
    if (Orv::Input_Control->Input_Enabled || transition) {
        stuck_for_ = 0;
        return true;
    }
    // Looking for a button walks every object: twice a second is often enough.
    if (++frames_since_button_look_ >= 30) {
        frames_since_button_look_ = 0;
        for (eng::Scene* scene : app.Get_Engine().Scenes().Scenes())
            for (eng::Scene_Object* root : scene->Root_Objects())
                for (const eng::Button* b : root->Get_Components_In_Children<eng::Button>(false))
                    if (b->Can_Click()) {
                        stuck_for_ = 0;
                        return true;
                    }
    }
    stuck_for_ += dt_;
    if (stuck_for_ > softlock_seconds_)
        return Fail("input has been off for " + std::to_string(static_cast<int>(stuck_for_)) +
                    " s outside a transition, with no button to press (a softlock)");
    return true;
}

}  // namespace neon
