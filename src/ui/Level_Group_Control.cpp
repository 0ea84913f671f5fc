/*
 * Fills the level display from Game_Control: the main icon for the current level and a row of
 * indicators for the levels around it. Pictures are found by matching a level's scene name with
 * the name of the object that carries the picture.
 */
#include "ui/Level_Group_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"
#include "ui/Level_Part_Indicator_Control.h"

namespace neon {

void Level_Group_Control::Describe(eng::Field_List<Level_Group_Control>& f) {
    f("Level_Icon", &Level_Group_Control::Level_Icon)("Level_Parts", &Level_Group_Control::Level_Parts);
}
ENG_REGISTER_COMPONENT(Level_Group_Control);

const eng::Picture* Level_Group_Control::Find_Level_Icon(const std::string& scene_name) const {
    if (!Orv::Game_Control)
        return nullptr;
    // An entry that is empty or not a Picture fails the cast and is passed over.
    for (const auto& ref : Orv::Game_Control->Level_Icons)
        if (const auto* picture = dynamic_cast<const eng::Picture*>(ref.Get()))
            if (picture->Object().Name() == scene_name)
                return picture;
    return nullptr;
}

void Level_Group_Control::Update_Group_Display() {
    const Game_Control* game = Orv::Game_Control;
    if (!game)
        return;
    if (const eng::Picture* found = Find_Level_Icon(game->Get_Current_Level_Scene_Name()))
        if (eng::Picture* icon = Level_Icon.Get())
            icon->Sprite = found->Sprite;
    for (size_t i = 0; i < Level_Parts.size(); ++i) {
        Level_Part_Indicator_Control* part = Level_Parts[i].Get();
        if (!part)
            continue;
        // Slot 0 is the level before the current one. With Current_Level_Index 4 the slots stand
        // for 3, 4 and 5; with 0 they stand for -1, 0 and 1, and the first is hidden. The cast
        // keeps the sum signed, so -1 does not wrap to a huge number.
        const int level = game->Current_Level_Index + static_cast<int>(i) - 1;
        // Before the first level there is nothing done yet.
        part->Object().Set_Active(level >= 0);
        if (level < 0)
            continue;
        const int status = level < game->Current_Level_Index    ? -1
                           : level == game->Current_Level_Index ? 0
                                                                : 1;
        part->Set_Status(status);
        part->Set_Progress(0.0f);
        // `level` may run past the end of Levels, so Get_Real_Level_Index turns it into the
        // subscript. With no picture found, the slot keeps its icon.
        if (!game->Levels.empty())
            if (const eng::Picture* found =
                    Find_Level_Icon(game->Levels[static_cast<size_t>(game->Get_Real_Level_Index(level))]))
                part->Set_Food_Icon(*found);
    }
}

}  // namespace neon
