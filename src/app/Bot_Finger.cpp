/*
 * Turns a bot's touches into press, drag and release events on the injected pointers. Down sets
 * position_, and each drag sends an offset and then moves position_ by the same amount, so the
 * next drag and the final Up start from the right place. The tap methods send their own press and
 * release at one point and leave position_ and down_ alone.
 */
#include "app/Bot_Finger.h"

#include <cmath>

#include "app/Bot_Scene_Queries.h"
#include "engine/platform/Injected_Pointers.h"
#include "engine/platform/Logical_Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/ui/Widget.h"

namespace neon {

void Bot_Finger::Down(eng::Vec2 p) {
    pointers_.Pointer_Down(p);
    position_ = p;
    down_ = true;
}

void Bot_Finger::Move_Towards(eng::Vec2 target, float max_step) {
    eng::Vec2 d = target - position_;
    const float len = glm::length(d);
    if (len < 0.5f)
        return;
    // Keeps the direction and shortens the step: 50 pixels to go with max_step 20 scales d by 0.4.
    if (len > max_step)
        d *= max_step / len;
    Drag_By(d);
}

void Bot_Finger::Drag_By(eng::Vec2 delta) {
    pointers_.Pointer_Drag(delta);
    position_ += delta;
}

void Bot_Finger::Drag_To(eng::Vec2 p) {
    pointers_.Pointer_Drag(p - position_);
    position_ = p;
}

void Bot_Finger::Turn_About(eng::Vec2 centre, float degrees) {
    const eng::Vec2 from = position_ - centre;
    const float r = glm::radians(degrees);
    // Rotates the offset from the centre: (10, 0) turned by 90 degrees becomes (0, 10), so the
    // drag sent is (-10, 10).
    const eng::Vec2 to{from.x * std::cos(r) - from.y * std::sin(r),
                       from.x * std::sin(r) + from.y * std::cos(r)};
    pointers_.Pointer_Drag(to - from);
    position_ = centre + to;
}

void Bot_Finger::Up() {
    if (!down_)
        return;
    pointers_.Pointer_Up(position_);
    down_ = false;
}

bool Bot_Finger::Tap_Widget(const eng::Scene_Object* object) {
    if (!Shown(object))
        return false;
    const auto* widget = object->Get_Component<eng::Widget>();
    if (!widget)
        return false;
    const eng::Vec2 c = widget->Screen_Rect().Center();
    pointers_.Pointer_Down(c);
    pointers_.Pointer_Up(c);
    return true;
}

bool Bot_Finger::Tap_Path(const char* path) {
    // The first scene that has the path decides: if its object is hidden, later scenes are not
    // tried.
    for (eng::Scene* scene : engine_.Scenes().Scenes())
        if (eng::Scene_Object* o = scene->Find(path))
            return Tap_Widget(o);
    return false;
}

bool Bot_Finger::On_Screen(const eng::Scene_Object& object) const {
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera)
        return false;
    const eng::Vec3 s = camera->World_To_Screen(object.Position());
    // A point behind the camera can still project inside the bounds, so depth must be positive
    // too.
    return s.z > 0.0f && s.x >= 0.0f && s.x <= eng::kScreen_Width && s.y >= 0.0f &&
           s.y <= eng::kScreen_Height;
}

bool Bot_Finger::Tap_World(const eng::Scene_Object& object) {
    if (!On_Screen(object))
        return false;
    // On_Screen returned true, so a main camera exists here.
    const eng::Vec3 s = eng::Camera::Main(engine_)->World_To_Screen(object.Position());
    pointers_.Pointer_Down({s.x, s.y});
    pointers_.Pointer_Up({s.x, s.y});
    return true;
}

bool Bot_Finger::Screen_Point(const eng::Scene_Object& object, eng::Vec2& out) const {
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera)
        return false;
    const eng::Vec3 s = camera->World_To_Screen(object.Position());
    out = {s.x, s.y};
    return true;
}

}  // namespace neon
