/*
 * Turns a design into a scene document and reads one back from the objects built from such a
 * document. To_Scene_Json hangs the tubes below Pipes_Root and leaves Guides_Root without
 * children; From_Roots looks for the same object names and takes each tube from its object and its
 * cylinder. The two must agree on those names and on the data string's layout. The bench shape is
 * not written, so a tube that is read starts with its guide.
 */
#include "editor/Level_Design.h"

#include "core/Level_Control.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Log_Text.h"
#include "tube/Pipe_Data_String.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

// Three header values come first, then one angle per bone: a tube at (1, 2) turned 90 with guide
// {0, 30} passes 1, 2, 90, 0, 30 to Write.
std::string Tube_Design::Data_String() const {
    std::vector<float> values{X, Y, Angle};
    values.insert(values.end(), Guide.begin(), Guide.end());
    return Pipe_Data_String::Write(values);
}

nlohmann::ordered_json Level_Design::To_Scene_Json() const {
    using json = nlohmann::ordered_json;
    json tubes = json::array();
    for (const Tube_Design& t : Tubes) {
        // Place and angle go out twice, in the object's transform and in the data string's header.
        // From_Roots takes the place from the object but the angle from the header when there is
        // one.
        json cylinder = {{"type", "ProceduralCylinder"},
                         {"Bone_Count", t.Bone_Count()},
                         {"Segment_Size", t.Segment_Size},
                         {"Bone_Segment_Count", t.Bone_Segment_Count},
                         {"radius", t.Radius},
                         {"Data_String", t.Data_String()}};
        tubes.push_back({{"name", t.Name},
                         {"position", {t.X, t.Y, 0.0f}},
                         {"rotation", {0.0f, 0.0f, t.Angle}},
                         {"components", json::array({json{{"type", "Skinned_Mesh_Renderer"}}, cylinder,
                                                     json{{"type", "Pipe_Control"}}})}});
    }
    json level = {{"type", "Level_Control"}, {"Player_Control", "Level_Control:Player_Control"}};
    if (!Plug.empty())
        level["Plug"] = Plug;
    if (!Background.empty())
        level["Background"] = Background;
    // These paths repeat the object names given below, so a renamed object needs its path changed
    // too.
    json player = {{"type", "Player_Control"},
                   {"Pipes_Root", "Level_Control/Pipes_Root"},
                   {"Guides_Root", "Level_Control/Guides_Root"}};
    json root = {{"name", "Level_Control"},
                 {"components", json::array({level, player})},
                 {"children", json::array({json{{"name", "Pipes_Root"}, {"children", tubes}},
                                           json{{"name", "Guides_Root"}}})}};
    json doc = json::object();
    if (!Description.empty())
        doc["description"] = Description;
    doc["objects"] = json::array({root});
    return doc;
}

bool Level_Design::From_Roots(const std::vector<eng::Scene_Object*>& roots, Level_Design& out,
                              std::string& error) {
    const eng::Scene_Object* root = nullptr;
    // The first root with this name decides: if it lacks the component, later ones are not tried.
    for (const eng::Scene_Object* r : roots)
        if (r->Name() == "Level_Control") {
            root = r;
            break;
        }
    const Level_Control* level = root ? root->Get_Component<Level_Control>() : nullptr;
    if (!level) {
        error = "no root object \"Level_Control\" with a Level_Control: not a level scene";
        return false;
    }
    const eng::Scene_Object* pipes = root->Find("Pipes_Root");
    if (!pipes) {
        error = "Level_Control has no Pipes_Root";
        return false;
    }
    // Filled apart from `out`, so a tube that fails halfway leaves the caller's design as it was.
    Level_Design design;
    design.Plug = level->Plug;
    design.Background = level->Background ? level->Background->Name : "";
    for (size_t i = 0; i < pipes->Child_Count(); ++i) {
        const eng::Scene_Object& object = *pipes->Child(i);
        const ProceduralCylinder* pipe = object.Get_Component<ProceduralCylinder>();
        if (!pipe)
            continue;  // not a tube: the game passes it over too
        Tube_Design t;
        t.Name = object.Name();
        t.X = object.Local_Position().x;
        t.Y = object.Local_Position().y;
        t.Angle = object.Local_Euler_Angles().z;
        t.Segment_Size = pipe->Segment_Size;
        t.Bone_Segment_Count = pipe->Bone_Segment_Count;
        t.Radius = pipe->radius;
        std::vector<float> values;
        const std::string text = Pipe_Data_String::Normalize_Decimal_Mark(pipe->Data_String);
        // No data string means a straight tube: one zero per bone, at least one even if Bone_Count
        // is 0. Its angle stays the one read from the object's rotation.
        if (text.empty()) {
            t.Guide.assign(static_cast<size_t>(std::max(1, pipe->Bone_Count)), 0.0f);
        } else if (!Pipe_Data_String::Read(text, values)) {
            error = t.Name + ": the data string \"" + eng::Log_Text::Escaped(pipe->Data_String) +
                    "\" is not a tube shape";
            return false;
        } else {
            // The data string's header keeps the angle as authored (say -25), which the object's
            // rotation only gives back modulo 360.
            t.Angle = values[2];
            // Only the angles after the header are taken; the header's x and y are passed over in
            // favour of the object's position. With Bone_Count 5, three angles are then filled up
            // with two zeros, and eight are cut to five.
            t.Guide.assign(values.begin() + Pipe_Data_String::kHeader_Fields, values.end());
            // The game bends only the bones the tube has; a longer string's extra angles are unused.
            t.Guide.resize(static_cast<size_t>(std::max(1, pipe->Bone_Count)), 0.0f);
        }
        t.Work = t.Guide;
        design.Tubes.push_back(std::move(t));
    }
    out = std::move(design);
    return true;
}

}  // namespace neon
