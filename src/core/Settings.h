// Settings: the scene-wide record of tube materials and colours, guide radius, completion ratios and bend
// coins.
#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace neon {

// One instance lives in the main scene and is reached through Orv::Settings. The defaults only
// serve a scene that leaves a field out; the main scene sets every value.
class Settings : public eng::Component {
    ENG_COMPONENT(Settings)
public:
    // Background of a completed level-part icon.
    eng::Color Icon_BG_Completed{0.29f, 0.87f, 0.5f, 1.0f};
    std::shared_ptr<eng::Material> Tube_Material;                  // working tube
    std::shared_ptr<eng::Material> Guide_Tube_Material;            // guide
    std::shared_ptr<eng::Material> Tube_Paint_Material;            // every tube while painting
    std::shared_ptr<eng::Material> Tube_Paint_Light_Material;      // the final lit view
    std::shared_ptr<eng::Material> Tube_Paint_Light_Off_Material;  // a tube switched off by a light animation
    std::shared_ptr<eng::Material> Tube_Paint_Light_On_Material;   // a tube switched on by a light animation
    eng::Color32 Default_Vertex_Color{255, 255, 255, 255};         // cold, unpainted glass
    eng::Color32 Hot_Vertex_Color{255, 150, 40, 255};              // bendable glass
    eng::Color32 Overheat_Vertex_Color{255, 30, 20, 255};          // glass close to bursting
    float Guide_Radius = 0.05f;         // cross-section radius of a guide, local units
    float Shape_Complete_Ratio = 0.9f;  // guide match ratio above which a shape counts as done
    float Paint_Complete_Ratio = 0.9f;  // painted ratio above which painting counts as done
    // Background objects' material; the glow view switches its "_EMISSION" keyword.
    std::shared_ptr<eng::Material> Objects_Material;
    float Successful_Bend_Treshold = 0.05f;      // least gain of the match ratio that counts as a good bend
    glm::ivec2 Success_Bend_Coins_Range{5, 10};  // coins of a good bend: uniform in [x, y)
};

}  // namespace neon
