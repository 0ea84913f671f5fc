/*
 * Fixes a frame's parts one tap at a time and hands the fixed share to the level's player control.
 * The only state is each part's own Fixed flag, so the share is counted anew for every report.
 * Resetting the parts reports nothing by itself; the next tap does.
 */
#include "crafting/Frame_Control.h"

#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "ui/Audio_Control.h"

namespace neon {

void Frame_Control::Describe(eng::Field_List<Frame_Control>& f) {
    f.Include_Base<Store_Item>();
    f("Frame_Parts", &Frame_Control::Frame_Parts);
    f.Operation("Init_Frame", &Frame_Control::Init_Frame);
}
ENG_REGISTER_COMPONENT(Frame_Control);

void Frame_Control::Init_Frame() {
    for (const eng::Ref<Frame_Part>& part : Frame_Parts)
        if (Frame_Part* p = part.Get())
            p->Init_Frame_Part();
}

void Frame_Control::On_Pointer_Down() {
    for (const eng::Ref<Frame_Part>& part : Frame_Parts) {
        Frame_Part* p = part.Get();
        if (!p || p->Fixed)
            continue;
        p->Fix_Frame_Part();
        if (Orv::Audio_Control)
            Orv::Audio_Control->Play_Menu_Click();
        break;
    }
    // Runs even if no loose part was found: a tap on a finished frame reports 1 again, without a
    // click.
    Update_Progress();
}

float Frame_Control::Progress() const {
    if (Frame_Parts.empty())
        return 0.0f;
    int fixed = 0;
    for (const eng::Ref<Frame_Part>& part : Frame_Parts)
        if (const Frame_Part* p = part.Get(); p && p->Fixed)
            ++fixed;
    // Empty references count in the divisor but never as fixed: with four entries and one part
    // gone, the share stops at 3 / 4 = 0.75.
    return static_cast<float>(fixed) / static_cast<float>(Frame_Parts.size());
}

void Frame_Control::Update_Progress() {
    if (Frame_Parts.empty()) {
        // Dividing by no parts would report NaN; a frame needs at least one part.
        Get_Engine().Log().Warning(Object().Name() + ": Update_Progress(): frame has no parts!");
        return;
    }
    if (Orv::Player_Control)
        Orv::Player_Control->Update_Frame_Progress(Progress());
}

}  // namespace neon
