/*
 * Folds the game's JSON snapshot, then the bones and vertex colours of the tubes in each scene,
 * into one FNV-1a value, and prints such a value as hex. The hash depends on order: the same tubes
 * visited in another sequence give another number, so the walk must stay deterministic.
 */
#include "app/State_Hash.h"

#include <nlohmann/json.hpp>

#include "app/Game_App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

uint64_t State_Hash::Of(const Game_App& app) {
    Fnv1a h;
    // The snapshot carries the scalar state and the screens; its dump is canonical (sorted keys).
    nlohmann::json state = app.State();
    state.erase("frame");  // the same outcome reached in more or fewer frames is the same state
    state.erase("time");
    h.Text(state.dump());
    eng::Engine& engine = const_cast<Game_App&>(app).Get_Engine();
    for (eng::Scene* scene : engine.Scenes().Scenes()) {
        for (eng::Scene_Object* root : scene->Root_Objects()) {
            for (const ProceduralCylinder* tube :
                 root->Get_Components_In_Children<ProceduralCylinder>(true)) {
                h.Text(tube->Object().Name());
                for (const auto& bone : tube->Bones) {
                    if (!bone) {
                        // A null bone still feeds a marker, so a list with an empty slot hashes
                        // differently from one without that slot.
                        h.Text("-");
                        continue;
                    }
                    const eng::Vec3& p = bone->Local_Position();
                    const eng::Quat& q = bone->Local_Rotation();
                    const eng::Vec3& s = bone->Local_Scale();
                    // Hashing bits means 0.0 and -0.0 count as different.
                    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h.Float(f);
                }
                for (const eng::Color32& c : tube->Vertex_Colors) {
                    const unsigned char rgba[4] = {c.r, c.g, c.b, c.a};
                    h.Bytes(rgba, sizeof rgba);
                }
            }
        }
    }
    return h.Value();
}

std::string State_Hash::Hex(uint64_t hash) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, lowest four bits first: 0x1F becomes fourteen zeros, then "1f".
    for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = digits[hash & 0xF];
    return out;
}

}  // namespace neon
