#include "tube/ProceduralCylinder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <typeinfo>

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "crafting/Player_Control.h"
#include "engine/physics/Physics_World.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/render/Render_Fields.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "tube/Guide_Bone_Control.h"
#include "tube/Pipe_Control.h"
#include "tube/Pipe_Data_String.h"
#include "tube/Tube_Geometry_Cache.h"

namespace neon {

using eng::Color32;
using eng::Scene_Object;
using eng::Vec2;
using eng::Vec3;

void ProceduralCylinder::Describe(eng::Field_List<ProceduralCylinder>& f) {
    f("Data_String", &ProceduralCylinder::Data_String);
    f("Segment_Size", &ProceduralCylinder::Segment_Size);
    f("Bone_Segment_Count", &ProceduralCylinder::Bone_Segment_Count);
    f("Bone_Count", &ProceduralCylinder::Bone_Count);
    f("Bones", &ProceduralCylinder::Bones);
    f("radialSegments", &ProceduralCylinder::radialSegments);
    f("radius", &ProceduralCylinder::radius);
    f("length", &ProceduralCylinder::length);
    f("meshRenderer", &ProceduralCylinder::meshRenderer);
    f("Guide_Mode", &ProceduralCylinder::Guide_Mode);
    f("Guide_Pipe", &ProceduralCylinder::Guide_Pipe);
    f.Operation("Rebuild", &ProceduralCylinder::Rebuild);
    f.Operation("Repair_Rebuild_Pipe", &ProceduralCylinder::Repair_Rebuild_Pipe);
}
ENG_REGISTER_COMPONENT(ProceduralCylinder);

float ProceduralCylinder::Elapsed() const { return Get_Engine().Get_Time().Delta; }

// ---------------------------------------------------------------- mesh and bones

void ProceduralCylinder::Assign_Default_Shader() {
    meshRenderer = Object().Get_Component<eng::Skinned_Mesh_Renderer>();
    const Settings* settings = Orv::Settings;
    if (!settings || !meshRenderer)
        return;
    meshRenderer->Set_Shared_Material(Guide_Mode ? settings->Guide_Tube_Material : settings->Tube_Material);
}

void ProceduralCylinder::Rebuild() {
    auto* own_renderer = Object().Get_Component<eng::Skinned_Mesh_Renderer>();
    // The mesh is refilled in place when nothing but this tube and its renderer holds it, so a
    // rebuild of a known size allocates nothing; every array is overwritten below, and its
    // version moves on, so it is the same as a new mesh to everyone. A mesh shared with a copy of
    // the tube (a guide made from it) is left to the copy, and this tube gets a new one.
    const long holders = 1 + (own_renderer && own_renderer->Shared_Mesh == mesh ? 1 : 0);
    if (!mesh || mesh.use_count() != holders || mesh->Name != "ProceduralCylinderMesh")
        mesh = std::make_shared<eng::Mesh>("ProceduralCylinderMesh");
    if (own_renderer)
        own_renderer->Shared_Mesh = mesh;
    Assign_Default_Shader();

    Bone_Count = std::max(Bone_Count, 1);
    Segment_Size = std::max(Segment_Size, 0.01f);
    Bone_Segment_Count = std::max(Bone_Segment_Count, 2);
    heightSegments = Bone_Count * Bone_Segment_Count;
    length = Segment_Size * static_cast<float>(heightSegments);
    if (radialSegments <= 2)
        radialSegments = MIN_RADIAL_SEGMENTS;
    numVertexColumns = radialSegments + 1;
    numVertexRows = heightSegments + 1;

    // Positions, UVs, triangles, normals and weights depend on the size alone.
    const std::shared_ptr<const Tube_Geometry> geometry = Get_Engine().Extension<Tube_Geometry_Cache>().Get(
        {radialSegments, heightSegments, Bone_Count, radius, length, Bone_Length()});
    mesh->Set_Positions(geometry->Positions);
    mesh->Set_Uvs(geometry->Uvs);
    mesh->Set_Triangles(geometry->Triangles);
    mesh->Set_Normals(geometry->Normals);
    mesh->Set_Bounds(geometry->Bounds);  // recomputed from these positions when the layout was made
    // Nothing draws with the tube's tangents today, so they are worked out only if read.
    mesh->Derive_Tangents();

    const Settings* settings = Orv::Settings;
    Vertex_Colors.assign(geometry->Positions.size(), settings ? settings->Default_Vertex_Color : Color32{});
    Upload_Vertex_Colors();

    Create_Bones(*geometry);

    if (auto* renderer = meshRenderer.Get()) {
        renderer->Update_When_Offscreen = true;
        renderer->Cast_Shadows = false;
        renderer->Shared_Mesh = mesh;
        renderer->Bones = Bones;
        renderer->Root_Bone = Bones.front();
    }
    Set_Data_String(Data_String);
}

void ProceduralCylinder::Upload_Vertex_Colors() {
    if (!mesh)
        return;
    // The per-frame upload copies in place; only a fresh mesh needs its colour array made.
    if (mesh->Colors().size() == Vertex_Colors.size())
        mesh->Set_Colors(Vertex_Colors.data(), Vertex_Colors.size());
    else
        mesh->Set_Colors(Vertex_Colors);
}

bool ProceduralCylinder::Chain_Is_As_Built(size_t count) const {
    const Scene_Object* node = &Object();
    for (size_t i = 0; i < count; ++i) {
        if (node->Child_Count() != 1)
            return false;
        node = node->Child(0);
        const std::string& name = node->Name();
        constexpr std::string_view kPrefix = "Bone_";
        size_t index = 0;
        const char* digits = name.data() + kPrefix.size();
        const char* end = name.data() + name.size();
        if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
            std::from_chars(digits, end, index).ptr != end || index != i || (*digits == '0' && i != 0))
            return false;
        if (node->Component_Count() != 1 || !node->Active_Self() || !node->Tag.empty())
            return false;
        // Exactly the volume a rebuild adds (a type made from it is not "as built"); comparing
        // the type is also far cheaper than a cast through the hierarchy, bone after bone.
        const eng::Component& volume = node->Component_At(0);
        if (typeid(volume) != typeid(eng::Sphere_Collider) || !volume.Enabled())
            return false;
    }
    return node->Child_Count() == 0 && !node->Is_Being_Destroyed();
}

eng::Sphere_Collider& ProceduralCylinder::Bone_Volume(Scene_Object& bone) {
    return static_cast<eng::Sphere_Collider&>(bone.Component_At(0));
}

void ProceduralCylinder::Rejoin_Physics(size_t count) {
    // The volumes leave the physics world and join it again as the volumes of a new chain would:
    // leaving last bone first (as a destroyed chain goes, children first), each contact's other
    // side hears its exit at once; joining from bone 0, the contacts start again at the next step
    // and are reported in the order of volumes made now. Trigger events stay exactly those of a
    // chain replaced node by node.
    rejoining_.assign(count, 0);
    for (size_t i = count; i-- > 0;) {
        Scene_Object* bone = Bones[i].Get();  // an exit's listener may have destroyed it
        if (!bone || !Bone_Volume(*bone).In_World())
            continue;
        rejoining_[i] = 1;
        Get_Engine().Extension<eng::Physics_World>().Unregister(Bone_Volume(*bone), true);
    }
    for (size_t i = 0; i < count; ++i)
        if (Scene_Object* bone = Bones[i].Get(); bone && rejoining_[i])
            Get_Engine().Extension<eng::Physics_World>().Register(Bone_Volume(*bone));
}

void ProceduralCylinder::Create_Bones(const Tube_Geometry& geometry) {
    Scene_Object& self = Object();
    eng::Engine& engine = Get_Engine();
    const size_t count = static_cast<size_t>(Bone_Count);
    const float bone_length = Bone_Length();
    const auto shape_bone = [bone_length](Scene_Object& bone, eng::Sphere_Collider& volume, size_t i) {
        bone.Layer = kTube_Bone_Layer;
        bone.Set_Local_Position(i == 0 ? Vec3(0.0f) : Vec3(0, bone_length, 0));
        bone.Set_Local_Rotation(eng::Quat(1, 0, 0, 0));
        volume.Radius = bone_length / 2;
        volume.Center = Vec3(0, bone_length / 2, 0);
        volume.Is_Trigger = false;
    };

    Bones.resize(count);
    if (Chain_Is_As_Built(count)) {
        // The chain a rebuild would make, with nothing added: reset it in place instead of
        // replacing it node by node.
        Scene_Object* bone = &self;
        for (size_t i = 0; i < count; ++i) {
            bone = bone->Child(0);
            if (bone->Local_Scale() != Vec3(1.0f))
                bone->Set_Local_Scale(Vec3(1.0f));
            shape_bone(*bone, Bone_Volume(*bone), i);
            Bones[i] = bone;
        }
        Rejoin_Physics(count);
    } else {
        while (self.Child_Count() > 0) engine.Destroy_Now(*self.Child(self.Child_Count() - 1));
        Scene_Object* parent = &self;
        for (size_t i = 0; i < count; ++i) {
            Scene_Object& bone = engine.Create_Object("Bone_" + std::to_string(i), parent);
            shape_bone(bone, bone.Add_Component<eng::Sphere_Collider>(), i);
            Bones[i] = &bone;
            parent = &bone;
        }
    }
    Bone_Temperatures.assign(count, 0.0f);
    const Settings* settings = Orv::Settings;
    Bone_Colors.assign(count, settings ? settings->Default_Vertex_Color : Color32{});
    Bones_Painted.assign(count, false);

    Bone_Weights = geometry.Weights;
    Bone_Vertices = geometry.Bone_Vertices;
    mesh->Set_Bone_Weights(Bone_Weights);

    // Bind poses are taken while the bones are still straight: the mesh is modelled in that pose.
    // A straight chain's poses follow from the tube's place, the bone length and the count alone,
    // so a rebuild where those are as last time (a retry, a repair) keeps the poses it made.
    const eng::Mat4 tube_to_world = self.Local_To_World();
    if (!bind_key_.Matches(tube_to_world, bone_length, count)) {
        bind_poses_.resize(count);
        for (size_t j = 0; j < count; ++j) bind_poses_[j] = Bones[j]->World_To_Local() * tube_to_world;
        bind_key_ = {tube_to_world, bone_length, count, true};
    }
    mesh->Set_Bind_Poses(bind_poses_);
}

void ProceduralCylinder::Init_As_Straight_Pipe() {
    Generate_Bones_Array();
    Guide_Mode = false;
    Data_String.clear();
    Rebuild();
    Generate_Data_String();
    Hot_Bones.clear();
}

void ProceduralCylinder::Generate_Bones_Array() {
    Bones.assign(static_cast<size_t>(std::max(Bone_Count, 0)), nullptr);
    Scene_Object* node = &Object();
    for (auto& bone : Bones) {
        node = node->Child_Count() > 0 ? node->Child(0) : nullptr;
        if (!node) {
            Get_Engine().Log().Warning(Object().Name() + ": bone chain is shorter than Bone_Count!");
            break;
        }
        bone = node;
    }
}

int ProceduralCylinder::Get_Bone_Index(const Scene_Object* bone) const {
    if (!bone)
        return -1;
    for (size_t i = 0; i < Bones.size(); ++i)
        if (Bones[i].Get() == bone)
            return static_cast<int>(i);
    return -1;
}

Scene_Object* ProceduralCylinder::Get_Bone_By_Index(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= Bones.size())
        return nullptr;
    return Bones[static_cast<size_t>(i)].Get();
}

Vec3 ProceduralCylinder::Get_Bone_Position(int index) const {
    const Scene_Object* bone = Get_Bone_By_Index(index);
    return bone ? bone->Position() : Object().Position();
}

// ---------------------------------------------------------------- heat, cooling and paint
// The tube finds the bone (and reports an unknown one); its colouring does the rest.

void ProceduralCylinder::Update_Vertex_Heat_Color(int v) { colouring_.Update_Vertex_Heat_Color(v); }

void ProceduralCylinder::Update_Vertex_Paint_Color(int v) { colouring_.Update_Vertex_Paint_Color(v); }

void ProceduralCylinder::Heat_Bone(const Scene_Object* bone) {
    const int i = Get_Bone_Index(bone);
    if (i < 0) {
        Get_Engine().Log().Warning("Bone index not found!");
        return;
    }
    colouring_.Heat(i, Elapsed());
}

void ProceduralCylinder::Cool_Bones() { colouring_.Cool_All(); }

void ProceduralCylinder::Cool_Bones_Slowly() { colouring_.Cool_Slowly(Elapsed()); }

void ProceduralCylinder::Update_ProceduralCylinder() {
    Auto_Bend_Hot_Bones();
    const Player_Control* player = Orv::Player_Control;
    if (player && player->Game_Mode == Player_Control::e_Game_Mode::Bending)
        Cool_Bones_Slowly();
}

void ProceduralCylinder::Auto_Bend_Hot_Bones() {
    const Game_Control* game = Orv::Game_Control;
    if (!game || !game->Auto_Bend || Hot_Bones.empty())
        return;
    const ProceduralCylinder* guide = Guide_Pipe.Get();
    const float max_turn = glm::radians(Animate_Speed * Elapsed());
    for (int i : Hot_Bones) {
        Scene_Object* bone = Get_Bone_By_Index(i);
        const Scene_Object* target = guide ? guide->Get_Bone_By_Index(i) : nullptr;
        if (!bone || !target)
            continue;
        const eng::Quat from = bone->Local_Rotation();
        eng::Quat to = target->Local_Rotation();
        // Turn along the shorter arc and stop on the target instead of passing it.
        if (glm::dot(from, to) < 0.0f)
            to = -to;
        const float angle = 2.0f * std::acos(std::min(1.0f, glm::dot(from, to)));
        if (angle <= max_turn || angle <= 0.0f)
            bone->Set_Local_Rotation(to);
        else
            bone->Set_Local_Rotation(glm::normalize(glm::slerp(from, to, max_turn / angle)));
    }
    if (Player_Control* player = Orv::Player_Control)
        player->Update_Level_Progress_Immediate();
}

std::vector<Hot_Bones_Data> ProceduralCylinder::Get_Hot_Bones() const {
    std::vector<Hot_Bones_Data> hot;
    for (size_t i = 0; i < Bone_Temperatures.size() && i < Bones.size(); ++i)
        if (Bone_Temperatures[i] >= 1.0f)
            hot.emplace_back(Bones[i].Get(), static_cast<int>(i));
    return hot;
}

void ProceduralCylinder::Paint_Bone(const Scene_Object* bone, Color32 color) {
    const int i = Get_Bone_Index(bone);
    if (i < 0) {
        Get_Engine().Log().Warning("Bone index not found!");
        return;
    }
    colouring_.Paint(i, color);
}

float ProceduralCylinder::Get_Paint_Complete_Ratio() const {
    if (Bones_Painted.empty())
        return 0.0f;
    const auto painted = std::count(Bones_Painted.begin(), Bones_Painted.end(), true);
    return static_cast<float>(painted) / static_cast<float>(Bones_Painted.size());
}

void ProceduralCylinder::Explode_Pipe(int bone_index) {
    if (Pipe_Exploded)
        return;
    // Set first, so that nothing the report sets off can start a second burst during this one.
    Pipe_Exploded = true;
    if (Player_Control* player = Orv::Player_Control)
        player->Pipe_Exploded(Get_Bone_Position(bone_index));
    Backup_Temperature_Data();
    Bone_Count = bone_index + 1;
    Generate_Data_String();
    Rebuild();
    Restore_Temperature_Data();
    Pipe_Exploded = true;
    Hot_Bones.clear();
}

void ProceduralCylinder::Backup_Temperature_Data() {
    Vertex_Colors_Backup = Vertex_Colors;
    Bone_Temperatures_Backup = Bone_Temperatures;
}

void ProceduralCylinder::Restore_Temperature_Data() {
    std::copy_n(Vertex_Colors_Backup.begin(), std::min(Vertex_Colors.size(), Vertex_Colors_Backup.size()),
                Vertex_Colors.begin());
    std::copy_n(Bone_Temperatures_Backup.begin(),
                std::min(Bone_Temperatures.size(), Bone_Temperatures_Backup.size()),
                Bone_Temperatures.begin());
}

// ---------------------------------------------------------------- data string

void ProceduralCylinder::Generate_Data_String() {
    const Scene_Object& self = Object();
    std::vector<float> values;
    values.reserve(Bones.size() + Pipe_Data_String::kHeader_Fields);
    values.push_back(self.Local_Position().x);
    values.push_back(self.Local_Position().y);
    values.push_back(self.Local_Euler_Angles().z);
    for (const auto& bone : Bones) values.push_back(bone ? bone->Local_Euler_Angles().z : 0.0f);
    Data_String = Pipe_Data_String::Write(values);
}

void ProceduralCylinder::Set_Data_String(const std::string& ds) {
    if (&ds != &Data_String)
        Data_String = ds;
    if (Data_String.empty())
        return;
    Data_String = Pipe_Data_String::Normalize_Decimal_Mark(std::move(Data_String));
    // Every rebuild re-applies the same string: it is read once, and its numbers kept with it.
    if (!parsed_valid_ || parsed_text_ != Data_String) {
        parsed_text_ = Data_String;
        parsed_ok_ = Pipe_Data_String::Read(Data_String, parsed_fields_);
        parsed_valid_ = true;
    }
    if (!parsed_ok_) {
        Get_Engine().Log().Warning(Object().Name() +
                                   ": Set_Data_String(): malformed data string: " + Data_String);
        return;
    }
    const std::vector<float>& fields = parsed_fields_;
    const size_t angles = fields.size() - Pipe_Data_String::kHeader_Fields;
    const size_t count = std::min({angles, static_cast<size_t>(std::max(Bone_Count, 0)), Bones.size()});
    for (size_t i = 0; i < count; ++i)
        if (Scene_Object* bone = Bones[i].Get())
            bone->Set_Local_Euler_Angles(Vec3(0, 0, fields[Pipe_Data_String::kHeader_Fields + i]));
}

int ProceduralCylinder::Get_Bone_Count_From_Data_String() const {
    return Pipe_Data_String::Bone_Count(Data_String);
}

void ProceduralCylinder::Repair_Rebuild_Pipe() {
    Bone_Count = Get_Bone_Count_From_Data_String();
    Rebuild();
}

// ---------------------------------------------------------------- guide

void ProceduralCylinder::Convert_To_Guide() {
    Generate_Bones_Array();
    Guide_Mode = true;
    if (const Settings* settings = Orv::Settings)
        radius = settings->Guide_Radius;
    Guide_Bones_Covered.assign(static_cast<size_t>(std::max(Bone_Count, 0)), false);
    Generate_Data_String();
    Rebuild();
    if (auto* pipe = Object().Get_Component<Pipe_Control>())
        Get_Engine().Destroy(*pipe);

    Vec3 world = Object().Position();
    world.z = 0.5f;
    Object().Set_Position(world);

    const float bone_length = Bone_Length();
    // The triggers sit half a unit in front of the guide's mesh, in the plane the tools move in.
    for (auto& ref : Bones) {
        Scene_Object* bone = ref.Get();
        if (!bone)
            continue;
        bone->Layer = kGuide_Bone_Layer;
        bone->Add_Component<Guide_Bone_Control>();
        bone->Add_Component<eng::Rigid_Body>().Is_Kinematic = true;
        if (auto* volume = bone->Get_Component<eng::Sphere_Collider>()) {
            volume->Is_Trigger = true;
            volume->Center = Vec3(0, bone_length / 2, -0.5f);
        }
    }
}

void ProceduralCylinder::Update_Guide_Bone_Status(const Scene_Object* bone, bool covered) {
    const int i = Get_Bone_Index(bone);
    if (i < 0 || static_cast<size_t>(i) >= Guide_Bones_Covered.size()) {
        Get_Engine().Log().Warning("Bone index not found!");
        return;
    }
    Guide_Bones_Covered[static_cast<size_t>(i)] = covered;
}

float ProceduralCylinder::Get_Guide_Complete_Ratio() const {
    if (Bone_Count <= 0)
        return 0.0f;
    const size_t n = std::min(Guide_Bones_Covered.size(), static_cast<size_t>(Bone_Count));
    const auto covered =
        std::count(Guide_Bones_Covered.begin(), Guide_Bones_Covered.begin() + static_cast<long>(n), true);
    return static_cast<float>(covered) / static_cast<float>(Bone_Count);
}

}  // namespace neon
