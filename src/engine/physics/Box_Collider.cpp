#include "engine/physics/Box_Collider.h"

#include <cmath>

#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

void Box_Collider::Describe(Field_List<Box_Collider>& f) {
    f.Include_Base<Collider>();
    f("Size", &Box_Collider::Size);
}
ENG_REGISTER_COMPONENT(Box_Collider);

World_Shape Box_Collider::Compute_World_Shape() const {
    const Mat4& m = Object().Local_To_World();
    Vec3 axes[3];
    Vec3 half;
    int flat = -1;
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float scale = glm::length(column);
        half[i] = 0.5f * std::fabs(Size[i]) * scale;
        if (scale > 1e-20f) {
            axes[i] = column / scale;
        } else {
            axes[i] = Vec3(0.0f);
            axes[i][i] = 1.0f;
            flat = i;
        }
    }
    // A zero scale leaves that axis undefined; the box is flat there, so any axis square to the
    // other two serves.
    if (flat >= 0) {
        const Vec3 n = glm::cross(axes[(flat + 1) % 3], axes[(flat + 2) % 3]);
        const float len = glm::length(n);
        if (len > 1e-6f)
            axes[flat] = n / len;
    }
    return World_Shape::Make_Box(Vec3(m * Vec4(Center, 1.0f)), axes, half);
}

}  // namespace eng
