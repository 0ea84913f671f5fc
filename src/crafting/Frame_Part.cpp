/*
 * Moves a part between its loose and its fixed place, changing position and flag together. Waking
 * comes first, since loosening returns the part to the position recorded then.
 */
#include "crafting/Frame_Part.h"

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Frame_Part::Describe(eng::Field_List<Frame_Part>& f) {
    f("Org_Position", &Frame_Part::Org_Position)("Fixed_Position", &Frame_Part::Fixed_Position)(
        "Fixed", &Frame_Part::Fixed);
}
ENG_REGISTER_COMPONENT(Frame_Part);

// Replaces whatever Org_Position held before.
void Frame_Part::Awake() { Org_Position = Object().Local_Position(); }

void Frame_Part::Init_Frame_Part() {
    Object().Set_Local_Position(Org_Position);
    Fixed = false;
}

void Frame_Part::Fix_Frame_Part() {
    Object().Set_Local_Position(Fixed_Position);
    Fixed = true;
}

}  // namespace neon
