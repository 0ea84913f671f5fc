// Level_Design: a level as the editor edits it — its tubes (place, turn, bone layout, guide shape) and its look.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Scene_Object;
}

namespace neon {

// One tube of a level. Angles are degrees; a bone's angle turns the rest of the tube about z,
// counter-clockwise positive.
struct Tube_Design {
    std::string Name;
    float X = 0, Y = 0;  // local position of the tube object below Pipes_Root (the base joint)
    float Angle = 0;     // z angle of the tube object
    float Segment_Size = 0.25f;
    int Bone_Segment_Count = 3;
    float Radius = 0.22f;
    // The guide: the shape the player bends the straight tube into, one angle per bone (the
    // bone count is its size). This is what the level file stores in the tube's data string.
    std::vector<float> Guide;
    // The shape on the editor's bench, which bending by hand changes; marking it as the guide
    // copies it into Guide. Not saved: a loaded tube starts with its guide.
    std::vector<float> Work;

    int Bone_Count() const { return static_cast<int>(Guide.size()); }
    // World length of one bone.
    float Bone_Length() const { return Segment_Size * static_cast<float>(Bone_Segment_Count); }
    // The data string the level stores: x | y | angle | each guide angle.
    std::string Data_String() const;
    bool operator==(const Tube_Design&) const = default;
};

struct Level_Design {
    std::string Description;
    std::vector<Tube_Design> Tubes;
    std::string Plug;        // a plug's object name below the main scene's Plugins_Root, or ""
    std::string Background;  // a wall material's name, or "" for the workshop's own

    // The scene document of this level (the layout every level shares), for the scene loader.
    nlohmann::ordered_json To_Scene_Json() const;
    // Reads a level from the root objects a scene loader built (nothing awake). Returns false
    // with `error` set when they are not a level: no "Level_Control" root, no Pipes_Root, or a
    // tube whose data string does not describe its bones.
    static bool From_Roots(const std::vector<eng::Scene_Object*>& roots, Level_Design& out,
                           std::string& error);
    bool operator==(const Level_Design&) const = default;
};

}  // namespace neon
