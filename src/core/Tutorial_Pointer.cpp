/*
 * Late_Update calls Follow, which projects the first active target through the main camera and
 * moves the widget's pivot there.
 */
#include "core/Tutorial_Pointer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Widget.h"

namespace neon {

void Tutorial_Pointer::Describe(eng::Field_List<Tutorial_Pointer>& f) {
    f("Targets", &Tutorial_Pointer::Targets)("Offset", &Tutorial_Pointer::Offset)("Pointer",
                                                                                  &Tutorial_Pointer::Pointer);
}
ENG_REGISTER_COMPONENT(Tutorial_Pointer);

void Tutorial_Pointer::Late_Update() { Follow(); }

bool Tutorial_Pointer::Follow() {
    eng::Widget* widget = Pointer ? Pointer.Get() : Object().Get_Component<eng::Widget>();
    const eng::Camera* camera = eng::Camera::Main(Get_Engine());
    if (!widget || !camera)
        return false;
    // The order of Targets is the priority: with the first inactive and the next two active, the
    // second wins.
    for (const eng::Ref<eng::Scene_Object>& ref : Targets) {
        const eng::Scene_Object* target = ref.Get();
        // Active_In_Hierarchy also rules out a target whose parent is switched off.
        if (!target || !target->Active_In_Hierarchy())
            continue;
        const eng::Vec3 p = camera->World_To_Screen(target->Position());
        widget->Move_Pivot_To(eng::Vec2(p.x, p.y) + Offset);
        return true;
    }
    // No target qualified, so the widget has not been moved.
    return false;
}

}  // namespace neon
