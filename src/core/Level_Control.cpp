/*
 * Joins one level scene to the main game: initialising and updating go down to the level's player
 * control, results go up to Game_Control. Init_Level may dress the shared back wall, and
 * On_Destroy undoes that through wall_ and wall_before_.
 */
#include "core/Level_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Pipe_Animation_Control.h"
#include "crafting/Player_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/render/Render_Fields.h"
#include "engine/render/Renderer_Component.h"
#include "engine/scene/Engine.h"

namespace neon {

void Level_Control::Describe(eng::Field_List<Level_Control>& f) {
    f("Player_Control", &Level_Control::Player_Control)("Plug", &Level_Control::Plug)(
        "Background", &Level_Control::Background);
}
ENG_REGISTER_COMPONENT(Level_Control);

void Level_Control::Init_Level() {
    Game_Control* game = Orv::Game_Control;
    if (Background && game) {
        if (auto* wall = dynamic_cast<eng::Renderer_Component*>(game->Back_Wall.Get())) {
            // Saves the material on the first call alone; a repeated Init_Level would otherwise
            // save the level's own Background as the look to restore.
            if (!wall_)
                wall_before_ = wall->Shared_Material;
            wall->Set_Shared_Material(Background);
            wall_ = wall;
        }
    }
    if (auto* p = Player_Control.Get())
        p->Init_Player();
}

void Level_Control::Update_Level_Control() {
    if (auto* p = Player_Control.Get())
        p->Update_Player_Control();
}

void Level_Control::Level_Failed() { Orv::Game_Control->Level_Failed(); }
void Level_Control::Level_Completed() { Orv::Game_Control->Level_Completed(); }

void Level_Control::Light_With_Level_Plug(eng::Scene_Object& pipes_root) {
    // The component doubles as the mark of a lit sign, so a second call also stops here.
    if (Plug.empty() || pipes_root.Get_Component<Pipe_Animation_Control>())
        return;
    Game_Control* game = Orv::Game_Control;
    eng::Scene_Object* plugs = game ? game->Plugins_Root.Get() : nullptr;
    eng::Scene_Object* plug = plugs ? plugs->Find(Plug) : nullptr;
    const Plugin_Control* control = plug ? plug->Get_Component<Plugin_Control>() : nullptr;
    // A missing game, plugs root, plug or Plugin_Control all end in this one warning, and the sign
    // gets no animation.
    if (!control) {
        Get_Engine().Log().Warning(Object().Name() + ": Light_With_Level_Plug(): no plug named " + Plug +
                                   "!");
        return;
    }
    auto& animation = pipes_root.Add_Component<Pipe_Animation_Control>();
    // Takes over just the mode, before the animation starts.
    animation.Animation_Mode = control->Animation_Mode;
    animation.Start_Animation();
}

void Level_Control::On_Destroy() {
    // The wall belongs to the main scene, which outlives every level: give it back its own look.
    if (auto* wall = dynamic_cast<eng::Renderer_Component*>(wall_.Get()))
        wall->Set_Shared_Material(wall_before_);
}

}  // namespace neon
