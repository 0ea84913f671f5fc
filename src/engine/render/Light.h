// Light: a directional light of the room, shining along +z of its object; backends light meshes with it.
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace eng {

class Engine;

// A scene without any Light component gets the backend's default key light; a scene whose lights
// are all switched off (inactive objects or disabled components) shows only the ambient term,
// which is how the glow view darkens the room.
class Light final : public Component {
    ENG_COMPONENT(Light)
public:
    eng::Color Color{1.0f, 0.96f, 0.9f, 1.0f};
    float Intensity = 1.0f;
    // Light that reaches every surface regardless of direction, added once per active light.
    float Ambient = 0.25f;

    // The direction the light travels, in world space (the object's +z).
    Vec3 Direction() const;
};

}  // namespace eng
