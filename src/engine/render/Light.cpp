/*
 * Registers the directional light's fields and derives its direction from the object's world
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/render/Render_Fields.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace eng {

void Light::Describe(Field_List<Light>& f) {
    f("Color", &Light::Color);
    f("Intensity", &Light::Intensity);
    f("Ambient", &Light::Ambient);
}
ENG_REGISTER_COMPONENT(Light);

Vec3 Light::Direction() const {
    // With w = 0 the object's position has no effect. A zero scale leaves no length to divide by,
    // hence the +z fallback.
    const Vec3 d = Vec3(Object().Local_To_World() * Vec4(0.0f, 0.0f, 1.0f, 0.0f));
    const float len = glm::length(d);
    return len > 0 ? d / len : Vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace eng
