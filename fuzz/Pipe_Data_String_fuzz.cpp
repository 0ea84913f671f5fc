// Fuzzes the tube shape reader on a real ten-bone tube: no input may crash, read out of bounds,
// change the bone count or leave a bone with a non-finite rotation.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "backends/headless/Headless_Platform.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"
#include "tube/Pipe_Data_String.h"
#include "tube/ProceduralCylinder.h"

namespace {

struct World {
    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    neon::ProceduralCylinder* tube = nullptr;

    World() {
        neon::Orv::Settings = &engine.Create_Object("Main").Add_Component<neon::Settings>();
        auto& o = engine.Create_Object("Pipe");
        o.Add_Component<eng::Skinned_Mesh_Renderer>();
        tube = &o.Add_Component<neon::ProceduralCylinder>();
        tube->Rebuild();
    }
};

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = new World();  // one tube for the whole run, as a level keeps its tubes
    neon::ProceduralCylinder& tube = *world->tube;
    const std::string text(reinterpret_cast<const char*>(data), size);
    world->engine.Log().Clear();  // malformed strings are logged; the run must not pile them up

    const size_t bones = tube.Bones.size();
    tube.Set_Data_String(text);
    Check(tube.Bones.size() == bones);
    Check(text.empty() ? tube.Data_String.empty() : tube.Data_String.find(',') == std::string::npos);
    for (const auto& bone : tube.Bones) {
        const eng::Quat q = bone->Local_Rotation();
        Check(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    }

    // What the writer makes of any shape must read back.
    tube.Generate_Data_String();
    std::vector<float> fields;
    Check(neon::Pipe_Data_String::Read(tube.Data_String, fields));
    Check(fields.size() == bones + neon::Pipe_Data_String::kHeader_Fields);

    // Repairing rebuilds at the string's bone count; big counts are legal but only slow the run.
    tube.Data_String = text;
    const int count = tube.Get_Bone_Count_From_Data_String();
    if (count <= 64) {
        tube.Repair_Rebuild_Pipe();
        Check(tube.Bone_Count >= 1 && tube.Bones.size() == static_cast<size_t>(tube.Bone_Count));
        Check(tube.mesh && tube.mesh->Is_Valid());
        tube.Bone_Count = 10;
        tube.Data_String.clear();
        tube.Rebuild();
    }
    world->engine.Tick(1.0f / 60);  // a frame lets the engine drop what the rebuilds destroyed
    return 0;
}
