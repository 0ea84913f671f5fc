#include "app/Hand_Bender.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Bot_Finger.h"
#include "app/Bot_Scene_Queries.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Heater_Control.h"
#include "crafting/Player_Control.h"
#include "engine/platform/Logical_Screen.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/render/Camera.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

// Every hot bone takes an equal share of the swept angle, so the best stretch to warm is the one
// whose bones all want about the same turn (their median).
int Hand_Bender::Step() {
    Player_Control& player = *Orv::Player_Control;
    Pipe_Control* pipe = player.Active_Pipe_Control.Get();
    ProceduralCylinder* guide = player.Active_Guide_Pipe.Get();
    ProceduralCylinder* tube = pipe ? pipe->Get_Component<ProceduralCylinder>() : nullptr;
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!tube || !guide || !camera)
        return 0;
    const size_t n = std::min(tube->Bones.size(), guide->Bones.size());
    auto error = [&](size_t i) {
        return eng::Delta_Degrees(Bone_Z(tube->Bones[i].Get()), Bone_Z(guide->Bones[i].Get()));
    };
    auto median_error = [&](const std::vector<size_t>& bones) {
        std::vector<float> e;
        for (size_t i : bones) e.push_back(error(i));
        std::sort(e.begin(), e.end());
        return e.empty() ? 0.0f : e[e.size() / 2];
    };
    switch (stage_) {
        case e_Stage::Idle: {
            if (guide->Get_Guide_Complete_Ratio() > 0.99f)
                return 0;
            Heater_Control* heater = Tool_In_Use<Heater_Control>(Orv::Game_Control->Heaters_Root);
            eng::Vec2 p;
            if (!heater || !heater->Heat_Point_Collider || !finger_.Screen_Point(heater->Object(), p))
                return 0;
            // Where to warm: the zone heats every bone whose volume it overlaps. Candidate places are
            // on each bone and beside it (beside a bone the zone can reach that bone alone).
            const eng::Scene_Object* zone_object = heater->Heat_Point.Get();
            const eng::Mat4& m =
                zone_object ? zone_object->Local_To_World() : heater->Object().Local_To_World();
            const float scale = std::max(
                {glm::length(eng::Vec3(m[0])), glm::length(eng::Vec3(m[1])), glm::length(eng::Vec3(m[2]))});
            std::vector<eng::Vec3> centres(n);
            std::vector<float> radii(n, 0.0f);
            for (size_t j = 0; j < n; ++j) {
                const eng::Scene_Object* bone = tube->Bones[j].Get();
                const auto* volume = bone ? bone->Get_Component<eng::Sphere_Collider>() : nullptr;
                centres[j] = volume ? bone->Transform_Point(volume->Center)
                                    : tube->Get_Bone_Position(static_cast<int>(j));
                radii[j] = volume ? volume->Radius : 0.0f;
            }
            const float zone_radius = heater->Regular_Heater_Radius * scale;
            float best_gain = 1.0f;  // degrees; less is not worth a bend
            target_bone_ = -1;
            for (size_t c = 0; c < n; ++c) {
                const eng::Vec3 along =
                    c + 1 < n ? centres[c + 1] - centres[c] : centres[c] - centres[c > 0 ? c - 1 : c];
                eng::Vec3 side = glm::length(along) > 1e-4f
                                     ? glm::normalize(eng::Vec3(-along.y, along.x, 0.0f))
                                     : eng::Vec3(1, 0, 0);
                for (float k : {0.0f, 0.5f, -0.5f, 0.8f, -0.8f, 0.95f, -0.95f}) {
                    const eng::Vec3 at = centres[c] + side * (k * (zone_radius + radii[c]));
                    std::vector<size_t> zone;
                    for (size_t j = 0; j < n; ++j)
                        if (glm::length(centres[j] - at) < zone_radius + radii[j] + reach_extra_)
                            zone.push_back(j);
                    if (zone.empty())
                        continue;
                    const float turn = median_error(zone);
                    float gain = 0;
                    for (size_t j : zone) gain += std::fabs(error(j)) - std::fabs(error(j) - turn);
                    if (gain > best_gain) {
                        best_gain = gain;
                        target_bone_ = static_cast<int>(c);
                        warm_at_ = at;
                        expected_hot_ = zone.size();
                    }
                }
            }
            if (target_bone_ < 0)
                return 0;  // nothing left that a bend improves; snapping has done the rest
            finger_.Down(p);
            stage_ = e_Stage::Heating;
            sweep_ = 0;
            return 0;
        }
        case e_Stage::Heating: {
            Heater_Control* heater = player.Active_Heater_Control.Get();
            if (!heater) {
                finger_.Up();
                stage_ = e_Stage::Idle;
                return 0;
            }
            if (sweep_ == 0) {
                // One jump straight onto the stretch, so nothing on the way warms up.
                const eng::Vec3 offset = Zone_Offset(heater->Object(), heater->Heat_Point.Get());
                const eng::Vec3 s3 = camera->World_To_Screen(warm_at_ - offset);
                finger_.Drag_To({s3.x, s3.y});
            } else if (sweep_ >= 3) {  // warm for a couple of frames: hot, far from bursting
                finger_.Up();
                stage_ = e_Stage::Turning;
                sweep_ = 0;
                return 0;
            }
            ++sweep_;
            return 0;
        }
        case e_Stage::Turning: {
            if (sweep_ == 0) {
                // Grab anywhere beside the tube; the turn is measured around the hot zone's centre.
                const eng::Vec3 c3 = camera->World_To_Screen(tube->Get_Bone_Position(target_bone_));
                const eng::Vec2 middle{eng::kScreen_Width / 2.0f, eng::kScreen_Height * 0.55f};
                eng::Vec2 d = middle - eng::Vec2(c3.x, c3.y);
                d = glm::length(d) > 1.0f ? glm::normalize(d) : eng::Vec2(1.0f, 0.0f);
                finger_.Down(eng::Vec2(c3.x, c3.y) + 250.0f * d);
                ++sweep_;
                return 0;
            }
            if (sweep_ == 1) {
                // The press took the hot bones; decide the turn they share.
                std::vector<size_t> hot;
                for (const Hot_Bones_Data& h : pipe->Hot_Bones) hot.push_back(static_cast<size_t>(h.Bone_Id));
                if (hot.empty()) {
                    finger_.Up();
                    stage_ = e_Stage::Idle;
                    return 0;
                }
                if (hot.size() > expected_hot_) {
                    // The zone reached further than foreseen: foresee more, let the glass cool, retry.
                    reach_extra_ += 0.15f;
                    finger_.Up();
                    stage_ = e_Stage::Idle;
                    return 40;
                }
                turned_ = median_error(hot) * static_cast<float>(hot.size());  // total sweep to make
            }
            const float step = std::clamp(turned_, -10.0f, 10.0f);
            if (std::fabs(turned_) < 0.01f || sweep_ > 200) {
                finger_.Up();
                stage_ = e_Stage::Idle;
                return 3;
            }
            finger_.Turn_About(pipe->Bones_Center, step);
            turned_ -= step;
            ++sweep_;
            return 0;
        }
    }
    return 0;
}

}  // namespace neon
