/*
 * Lists the fields of Settings by name for the engine and registers the component, so that a scene
 * can set them.
 */
#include "core/Settings.h"

#include "engine/render/Render_Fields.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

// Each name is paired with its member by hand; a new field needs a line here too.
void Settings::Describe(eng::Field_List<Settings>& f) {
    f("Icon_BG_Completed", &Settings::Icon_BG_Completed);
    // Materials have no default in the header, so one that is left out stays a null pointer.
    f("Tube_Material", &Settings::Tube_Material);
    f("Guide_Tube_Material", &Settings::Guide_Tube_Material);
    f("Tube_Paint_Material", &Settings::Tube_Paint_Material);
    f("Tube_Paint_Light_Material", &Settings::Tube_Paint_Light_Material);
    f("Tube_Paint_Light_Off_Material", &Settings::Tube_Paint_Light_Off_Material);
    f("Tube_Paint_Light_On_Material", &Settings::Tube_Paint_Light_On_Material);
    f("Default_Vertex_Color", &Settings::Default_Vertex_Color);
    f("Hot_Vertex_Color", &Settings::Hot_Vertex_Color);
    f("Overheat_Vertex_Color", &Settings::Overheat_Vertex_Color);
    f("Guide_Radius", &Settings::Guide_Radius);
    f("Shape_Complete_Ratio", &Settings::Shape_Complete_Ratio);
    f("Paint_Complete_Ratio", &Settings::Paint_Complete_Ratio);
    f("Objects_Material", &Settings::Objects_Material);
    f("Successful_Bend_Treshold", &Settings::Successful_Bend_Treshold);
    // The upper end is excluded: the default {5, 10} pays 5 to 9 coins.
    f("Success_Bend_Coins_Range", &Settings::Success_Bend_Coins_Range);
}
ENG_REGISTER_COMPONENT(Settings);

}  // namespace neon
