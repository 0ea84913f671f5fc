// ProceduralCylinder: a glass tube (or its guide) as a capped cylinder mesh skinned to a chain of bones.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene_Object.h"
#include "tube/Hot_Bones_Data.h"
#include "tube/Tube_Colouring.h"

namespace eng {
class Sphere_Collider;
}

namespace neon {

struct Tube_Geometry;

// The tube stands on its local +y axis from the base (bone 0) to the tip and bends only about the
// bones' local z axes, so it stays in its object's x-y plane. Geometry is made only by Rebuild();
// heating, cooling and painting recolour vertices; bending turns bones and skinning does the rest.
//
// In a level scene a tube is an object with a Skinned_Mesh_Renderer, this component (its counts,
// sizes and target shape in Data_String) and a Pipe_Control; when it wakes without a bone chain,
// Pipe_Control builds one, so a level need not spell out the "Bone_0/Bone_1/..." nodes.
class ProceduralCylinder : public eng::Component {
    ENG_COMPONENT(ProceduralCylinder)
public:
    static constexpr int DEFAULT_RADIAL_SEGMENTS = 8;
    static constexpr int DEFAULT_HEIGHT_SEGMENTS = 2;
    static constexpr int MIN_RADIAL_SEGMENTS = 3;
    static constexpr float DEFAULT_RADIUS = 0.2f;
    static constexpr float DEFAULT_HEIGHT = 2.0f;
    static constexpr int kTube_Bone_Layer = 8;  // the only layer heat, paint and guide volumes accept
    static constexpr int kGuide_Bone_Layer = 0;

    // --- set per tube in the level scene ---
    std::string Data_String;                         // shape (see Pipe_Data_String); empty: straight
    float Segment_Size = 0.1f;                       // ring-to-ring distance, local units; at least 0.01
    int Bone_Segment_Count = 3;                      // ring-to-ring segments per bone; at least 2
    int Bone_Count = 10;                             // at least 1
    std::vector<eng::Ref<eng::Scene_Object>> Bones;  // bone i's node, 0 at the base
    std::vector<bool> Guide_Bones_Covered;           // guides only: bone overlapped by a tube bone
    int radialSegments = DEFAULT_RADIAL_SEGMENTS;    // sides of the cross-section; at least 3
    float radius = DEFAULT_RADIUS;
    float length = DEFAULT_HEIGHT;  // Segment_Size × heightSegments after a rebuild
    eng::Ref<eng::Skinned_Mesh_Renderer> meshRenderer;
    bool Guide_Mode = false;
    eng::Ref<ProceduralCylinder> Guide_Pipe;  // working tubes: the guide to match

    // --- internal state, made by Rebuild() ---
    int heightSegments = DEFAULT_HEIGHT_SEGMENTS;
    int numVertexColumns = 0;
    int numVertexRows = 0;
    std::shared_ptr<eng::Mesh> mesh;  // "ProceduralCylinderMesh", also held by the renderer
    std::vector<eng::Color32> Vertex_Colors;
    std::vector<eng::Color32> Vertex_Colors_Backup;
    std::vector<float> Bone_Temperatures;
    std::vector<float> Bone_Temperatures_Backup;
    std::vector<eng::Color32> Bone_Colors;
    std::vector<bool> Bones_Painted;
    std::vector<std::vector<int>> Bone_Vertices;  // per bone: influenced vertices, ascending
    std::vector<eng::Bone_Weight> Bone_Weights;   // per vertex
    std::vector<int> Hot_Bones;                   // auto-bend work list, one entry per heating step
    float Animate_Speed = 12.0f;                  // auto-bend degrees per second
    float Hot_Vertex_Temp = 1.0f;
    float Hot_Vertex_Limit_Temp = 3.0f;
    float Overheat_Vertex_Temp = 32.0f;
    bool Pipe_Exploded = false;

    // --- mesh and bones ---
    // Regenerates mesh, colours and bones from the fields (clamping them), then re-applies Data_String.
    void Rebuild();
    // Makes this a straight working tube with an up-to-date data string and no hot bones.
    void Init_As_Straight_Pipe();
    // Fills Bones from the node chain below the object (first child, its first child, ...).
    void Generate_Bones_Array();
    // Picks up the object's skinned renderer and, in play, gives it the tube or guide material.
    void Assign_Default_Shader();
    // Hands Vertex_Colors to the mesh.
    void Upload_Vertex_Colors();
    // Index of `bone` in Bones (by identity), or -1.
    int Get_Bone_Index(const eng::Scene_Object* bone) const;
    // Bones[i]'s node, or null when out of range.
    eng::Scene_Object* Get_Bone_By_Index(int i) const;
    // World position of bone `index`'s base joint (the object's position when out of range).
    eng::Vec3 Get_Bone_Position(int index) const;
    // Bone length: Segment_Size × Bone_Segment_Count.
    float Bone_Length() const { return Segment_Size * static_cast<float>(Bone_Segment_Count); }

    // --- heat, cooling and paint (Tube_Colouring does the colouring; these find the bone) ---
    // One frame of the heater on `bone`: warms it, recolours its vertices, lists it for auto-bend.
    void Heat_Bone(const eng::Scene_Object* bone);
    // Every bone cold at once and every vertex in the default colour; paint flags stay.
    void Cool_Bones();
    // Per-frame work of the active tube: auto-bend, then slow cooling while bending.
    void Update_ProceduralCylinder();
    // Bones at temperature 1.0 or more, ascending.
    std::vector<Hot_Bones_Data> Get_Hot_Bones() const;
    // Paints `bone` with `color`; a bone of another tube is logged and ignored.
    void Paint_Bone(const eng::Scene_Object* bone, eng::Color32 color);
    // Painted bones / bones.
    float Get_Paint_Complete_Ratio() const;
    // One frame of cooling, one unit per second, for every warm bone.
    void Cool_Bones_Slowly();
    // Turns listed hot bones towards the guide's shape (only with the auto-bend assist on).
    void Auto_Bend_Hot_Bones();
    void Update_Vertex_Heat_Color(int v);
    void Update_Vertex_Paint_Color(int v);
    // The burst: reports it, then rebuilds the tube ending at the top of `bone_index`. Once only.
    void Explode_Pipe(int bone_index);
    void Backup_Temperature_Data();
    void Restore_Temperature_Data();

    // --- data string ---
    // Writes the current shape (object x, y, z angle, then every bone's z angle) into Data_String.
    void Generate_Data_String();
    // Stores `ds` and turns the bones to its angles; a malformed string changes no bone.
    void Set_Data_String(const std::string& ds);
    const std::string& Get_Data_String() const { return Data_String; }
    // Fields of Data_String minus 3 (-2 for the empty string).
    int Get_Bone_Count_From_Data_String() const;
    // Rebuilds at the length the data string records (a burst tube gets its bones back).
    void Repair_Rebuild_Pipe();

    // --- guide ---
    // Turns this fresh copy of an authored tube into its thin, measuring guide.
    void Convert_To_Guide();
    // Records whether guide bone `bone` is overlapped by a tube bone.
    void Update_Guide_Bone_Status(const eng::Scene_Object* bone, bool covered);
    // Covered guide bones / Bone_Count.
    float Get_Guide_Complete_Ratio() const;

private:
    void Create_Bones(const Tube_Geometry& geometry);
    // The chain below the object is exactly what Create_Bones makes for `count` bones (one chain
    // of Bone_0, Bone_1, ..., each active, untagged, with its volume and nothing else), so a
    // rebuild may reset it in place.
    bool Chain_Is_As_Built(size_t count) const;
    // The volume of a bone of a chain as built.
    static eng::Sphere_Collider& Bone_Volume(eng::Scene_Object& bone);
    // The reset chain's volumes take part in physics as a new chain's would.
    void Rejoin_Physics(size_t count);
    float Elapsed() const;

    Tube_Colouring colouring_{*this};
    std::vector<eng::Mat4> bind_poses_;  // the poses Create_Bones made last, for bind_key_
    // What the straight chain's bind poses were taken from (compared bit for bit).
    struct Bind_Key {
        eng::Mat4 World{1.0f};
        float Bone_Length = 0;
        size_t Count = 0;
        bool Valid = false;
        bool Matches(const eng::Mat4& world, float bone_length, size_t count) const {
            return Valid && Count == count && std::memcmp(&World, &world, sizeof world) == 0 &&
                   std::memcmp(&Bone_Length, &bone_length, sizeof bone_length) == 0;
        }
    };
    Bind_Key bind_key_;
    std::vector<uint8_t> rejoining_;  // scratch of Rejoin_Physics
    // The last data string read and its numbers (or that it was malformed).
    std::string parsed_text_;
    std::vector<float> parsed_fields_;
    bool parsed_valid_ = false;
    bool parsed_ok_ = false;
};

}  // namespace neon
