/*
 * Turns a level design into live objects in a scene of its own, then lets a caller pick, heat,
 * bend, move and highlight the tubes there. Show writes the design as scene JSON, loads and wakes
 * it, and keeps references to the tubes and guides, which the other methods reach by tube index.
 * Each Show replaces the bench before it, so pointers obtained earlier must not be kept across it.
 * A bend needs heated bones, pointer input and then Release_Bend; Hand_Bend runs that whole
 * sequence, while Heat_At covers just the heating.
 */
#include "editor/Level_Bench.h"

#include <cmath>

#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material_Library.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/scene/Scene_Manager.h"
#include "tube/Pipe_Control.h"
#include "tube/Pipe_Data_String.h"
#include "tube/ProceduralCylinder.h"

namespace neon {

namespace {

using json = nlohmann::ordered_json;

constexpr float kGuide_Depth = 0.5f;    // as in play: the guide lies behind the tube
constexpr float kMarker_Depth = -0.4f;  // problem markers in front of everything
// Larger z lies further back, so the frame stays behind the tubes at 0 and the guides at 0.5.
constexpr float kOutline_Depth = 0.6f;
constexpr float kOutline_Width = 0.04f;

// The same design gives two objects: the working tube from t.Work and the guide from t.Guide. They
// differ in shape, depth and whether a Pipe_Control is attached.
json Tube_Object(const std::string& name, const Tube_Design& t, const std::vector<float>& shape, float z,
                 bool bendable) {
    // The data string starts with the base position and angle, then one value per entry of the
    // shape. A tube at (1, 2) turned 270 with shape 0, 20 gives the values 1, 2, 270, 0, 20.
    std::vector<float> values{t.X, t.Y, t.Angle};
    values.insert(values.end(), shape.begin(), shape.end());
    json components = json::array(
        {json{{"type", "Skinned_Mesh_Renderer"}}, json{{"type", "ProceduralCylinder"},
                                                       {"Bone_Count", t.Bone_Count()},
                                                       {"Segment_Size", t.Segment_Size},
                                                       {"Bone_Segment_Count", t.Bone_Segment_Count},
                                                       {"radius", t.Radius},
                                                       {"Data_String", Pipe_Data_String::Write(values)}}});
    if (bendable)
        components.push_back(json{{"type", "Pipe_Control"}});
    return {{"name", name},
            {"position", {t.X, t.Y, z}},
            {"rotation", {0.0f, 0.0f, t.Angle}},
            {"components", components}};
}

json Flat_Object(const std::string& name, const char* mesh, const char* material, eng::Vec3 at,
                 eng::Vec3 scale) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"scale", {scale.x, scale.y, scale.z}},
            {"components",
             json::array(
                 {json{{"type", "Mesh_Renderer"}, {"Shared_Mesh", mesh}, {"Shared_Material", material}}})}};
}

}  // namespace

Level_Bench::Level_Bench(eng::Engine& engine) : engine_(engine) {}

Level_Bench::~Level_Bench() { Clear(); }

// Safe to call with nothing built: the references are emptied and the method returns. Show relies
// on this for its first build, and the destructor for a bench that was never shown.
void Level_Bench::Clear() {
    // Back to "none", or Highlight would take the same index on the next bench for one already lit
    // and skip it.
    highlighted_ = -1;
    tubes_.clear();
    guides_.clear();
    if (!scene_)
        return;
    // The bench goes at once (what follows must not find it); its empty scene with the engine's next
    // scene phase, so a running game's own loads keep their place in the frame.
    for (eng::Scene_Object* root : scene_->Root_Objects()) engine_.Destroy_Now(*root);
    engine_.Scenes().Unload_Scene_Async(*scene_);
    scene_ = nullptr;
}

void Level_Bench::Show(const Level_Design& design, const std::vector<Level_Problem>& problems,
                       const Play_Area& area) {
    Clear();
    // Tubes and guides carry the design index in their names, which is how they are found again
    // after loading.
    json children = json::array();
    for (size_t i = 0; i < design.Tubes.size(); ++i) {
        const Tube_Design& t = design.Tubes[i];
        children.push_back(Tube_Object("Tube_" + std::to_string(i), t, t.Work, 0.0f, true));
        children.push_back(Tube_Object("Guide_" + std::to_string(i), t, t.Guide, kGuide_Depth, false));
    }
    // Numbered apart from the problem index, because problems with a negative Tube concern no
    // single tube and get no marker.
    int markers = 0;
    for (const Level_Problem& p : problems)
        if (p.Tube >= 0)
            children.push_back(Flat_Object("Problem_" + std::to_string(markers++), "Sphere", "Editor_Problem",
                                           {p.At.x, p.At.y, kMarker_Depth}, eng::Vec3(0.3f)));
    // The frame is four thin quads centred on the edges. With Left -3 and Right 5, w is 8 and cx
    // is 1, so the bottom and top quads span x from -3 to 5.
    const float w = area.Right - area.Left, h = area.Top - area.Bottom;
    const float cx = (area.Left + area.Right) / 2, cy = (area.Bottom + area.Top) / 2;
    children.push_back(Flat_Object("Area_Bottom", "Quad", "Editor_Play_Area",
                                   {cx, area.Bottom, kOutline_Depth}, {w, kOutline_Width, 1}));
    children.push_back(Flat_Object("Area_Top", "Quad", "Editor_Play_Area", {cx, area.Top, kOutline_Depth},
                                   {w, kOutline_Width, 1}));
    children.push_back(Flat_Object("Area_Left", "Quad", "Editor_Play_Area", {area.Left, cy, kOutline_Depth},
                                   {kOutline_Width, h, 1}));
    children.push_back(Flat_Object("Area_Right", "Quad", "Editor_Play_Area", {area.Right, cy, kOutline_Depth},
                                   {kOutline_Width, h, 1}));
    const json doc = {{"objects", json::array({json{{"name", "Editor_Bench"}, {"children", children}}})}};

    // The counter gives every build a fresh scene name, since the previous scene is unloaded later
    // and may still exist at this point.
    scene_ = &engine_.Scenes().Create_Scene("editor_bench_" + std::to_string(++builds_));
    // The design was made of checked values, and the bench names only shipped materials.
    const std::vector<eng::Scene_Object*> roots =
        engine_.Loader().Load_Scene_Text(doc.dump(), "the editor's bench", *scene_);
    engine_.Wake(roots);  // bench tubes build themselves as they wake
    eng::Scene_Object* bench = roots.front();
    // Both lists are filled in design order, so entry i of each belongs to design.Tubes[i].
    for (size_t i = 0; i < design.Tubes.size(); ++i) {
        tubes_.push_back(bench->Find("Tube_" + std::to_string(i)));
        eng::Scene_Object* guide = bench->Find("Guide_" + std::to_string(i));
        guides_.push_back(guide);
        if (auto* cylinder = guide->Get_Component<ProceduralCylinder>()) {
            // Waking has already built the guide with the design's radius, so it is built again
            // once the guide settings are in place. Without Settings a quarter of that radius is
            // used: 0.2 becomes 0.05.
            cylinder->Guide_Mode = true;
            cylinder->radius = Orv::Settings ? Orv::Settings->Guide_Radius : cylinder->radius / 4;
            cylinder->Rebuild();
        }
    }
}

// Hides or shows the bench without rebuilding it, so bends made on it are kept.
void Level_Bench::Set_Visible(bool visible) {
    if (!scene_)
        return;
    for (eng::Scene_Object* root : scene_->Root_Objects()) root->Set_Active(visible);
}

// Null for an index outside the bench and for a tube whose object is gone, so callers need just
// one check.
ProceduralCylinder* Level_Bench::Tube(int tube) const {
    if (tube < 0 || tube >= Tube_Count())
        return nullptr;
    eng::Scene_Object* o = tubes_[static_cast<size_t>(tube)].Get();
    return o ? o->Get_Component<ProceduralCylinder>() : nullptr;
}

Pipe_Control* Level_Bench::Bender(int tube) const {
    if (tube < 0 || tube >= Tube_Count())
        return nullptr;
    eng::Scene_Object* o = tubes_[static_cast<size_t>(tube)].Get();
    return o ? o->Get_Component<Pipe_Control>() : nullptr;
}

// Moves the tube and its guide together without touching the design; the next Show puts them back
// where the design says.
void Level_Bench::Preview_Move(int tube, eng::Vec2 base) {
    if (tube < 0 || tube >= Tube_Count())
        return;
    for (auto* list : {&tubes_, &guides_})
        if (eng::Scene_Object* o = (*list)[static_cast<size_t>(tube)].Get()) {
            // Keeping z leaves the guide at its own depth behind the tube.
            const eng::Vec3 p = o->Local_Position();
            o->Set_Local_Position({base.x, base.y, p.z});
        }
}

// An index that matches no tube, such as -1, lights nothing and gives every tube its normal
// material back, provided Settings exist.
void Level_Bench::Highlight(int tube) {
    if (tube == highlighted_)
        return;
    // Stored before the material is looked up, so a failed lookup is not repeated while the same
    // tube stays selected.
    highlighted_ = tube;
    std::shared_ptr<eng::Material> lit;
    try {
        lit = engine_.Extension<eng::Material_Library>().Get("Tube_Lit");
    } catch (const eng::Load_Error&) {
        return;  // content without the lit look: the status line still names the tube
    }
    for (int i = 0; i < Tube_Count(); ++i) {
        eng::Scene_Object* o = tubes_[static_cast<size_t>(i)].Get();
        auto* renderer = o ? o->Get_Component<eng::Skinned_Mesh_Renderer>() : nullptr;
        if (!renderer)
            continue;
        if (i == tube)
            renderer->Set_Shared_Material(lit);
        else if (Orv::Settings)
            renderer->Set_Shared_Material(Orv::Settings->Tube_Material);
    }
}

// Reads the current bend of each bone about its local z axis, in bone order. The result is empty
// if there is no such tube, and bones that no longer exist are left out.
std::vector<float> Level_Bench::Shape(int tube) const {
    std::vector<float> angles;
    if (ProceduralCylinder* c = Tube(tube))
        for (const auto& bone : c->Bones)
            if (const eng::Scene_Object* b = bone.Get())
                angles.push_back(b->Local_Euler_Angles().z);
    return angles;
}

// Finds the tube with the bone middle nearest to the screen point, or -1 if none is closer than
// `reach`. The comparison is strict: a middle exactly at `reach` does not count, and on a tie the
// lower index wins.
int Level_Bench::Tube_At(eng::Vec2 screen, float reach) const {
    const eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera)
        return -1;
    int best = -1;
    float best_distance = reach;
    for (int i = 0; i < Tube_Count(); ++i) {
        ProceduralCylinder* c = Tube(i);
        if (!c)
            continue;
        for (const auto& bone : c->Bones) {
            const eng::Scene_Object* b = bone.Get();
            if (!b)
                continue;
            // A bone extends along its local y from its origin, so its middle is half its length
            // up: segments of 0.25, three to a bone, put it at 0.375.
            const eng::Vec3 middle = b->Transform_Point(
                {0.0f, c->Segment_Size * static_cast<float>(c->Bone_Segment_Count) / 2, 0.0f});
            const float d = glm::length(eng::Vec2(camera->World_To_Screen(middle)) - screen);
            if (d < best_distance) {
                best_distance = d;
                best = i;
            }
        }
    }
    return best;
}

// Heats every bone whose middle lies within `reach` of the point, the limit included, and returns
// how many. Bones already hot are heated again and counted too.
int Level_Bench::Heat_At(int tube, eng::Vec2 screen, float reach) {
    ProceduralCylinder* c = Tube(tube);
    const eng::Camera* camera = eng::Camera::Main(engine_);
    if (!c || !camera)
        return 0;
    int heated = 0;
    const float half = c->Segment_Size * static_cast<float>(c->Bone_Segment_Count) / 2;
    for (const auto& bone : c->Bones) {
        const eng::Scene_Object* b = bone.Get();
        if (!b)
            continue;
        const eng::Vec2 at(camera->World_To_Screen(b->Transform_Point({0.0f, half, 0.0f})));
        if (glm::length(at - screen) > reach)
            continue;
        c->Heat_Bone(b);
        ++heated;
    }
    return heated;
}

// Bends bones `from` to `to`, both included, by playing a pointer drag through the tube's
// Pipe_Control. All arguments are checked before anything is heated, so on failure the tube is
// unchanged and `error` says why.
bool Level_Bench::Hand_Bend(int tube, int from, int to, float angle, std::string& error) {
    ProceduralCylinder* c = Tube(tube);
    Pipe_Control* bender = Bender(tube);
    if (!c || !bender) {
        error = "no tube " + std::to_string(tube) + " on the bench";
        return false;
    }
    const int bones = static_cast<int>(c->Bones.size());
    if (from < 0 || to < from || to >= bones) {
        error = "bones " + std::to_string(from) + " to " + std::to_string(to) +
                " are not bones of a tube of " + std::to_string(bones);
        return false;
    }
    // Also bounds the loop below: 3600 degrees takes 720 steps. A NaN or infinite angle must not
    // reach the conversion to int.
    if (!std::isfinite(angle) || std::fabs(angle) > 3600.0f) {
        error = "an angle is a finite number of degrees";
        return false;
    }
    // Cooling first keeps heat from an earlier action out of the zone whose centre is taken next.
    c->Cool_Bones();
    for (int b = from; b <= to; ++b) c->Heat_Bone(c->Bones[static_cast<size_t>(b)].Get());
    // Press 300 pixels beside the zone's centre, then sweep round it 5 degrees a step.
    const eng::Vec2 centre = bender->Get_Bones_Center(c->Get_Hot_Bones());
    eng::Vec2 pointer = centre + eng::Vec2(300.0f, 0.0f);
    bender->On_Pointer_Down(pointer);
    // Rounding up keeps a step at 5 degrees or less and still ends exactly on the angle: 12
    // degrees makes 3 steps of 4. An angle of 0 makes one step that does not move the pointer.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / 5.0f)));
    for (int s = 1; s <= steps; ++s) {
        const float r = glm::radians(angle * static_cast<float>(s) / static_cast<float>(steps));
        const eng::Vec2 next = centre + eng::Vec2(std::cos(r), std::sin(r)) * 300.0f;
        // On_Drag takes the movement since the last call, not a position, so `pointer` must follow
        // each step.
        bender->On_Drag(next - pointer);
        pointer = next;
    }
    Release_Bend(tube);
    return true;
}

// Ends a drag with Orv::Player_Control set to null, so code run by On_Pointer_Up that looks there
// finds no player. The previous value is put back afterwards, which matters when a game is running
// beside the bench.
void Level_Bench::Release_Bend(int tube) {
    Pipe_Control* bender = Bender(tube);
    if (!bender)
        return;
    Player_Control* player = Orv::Player_Control;
    Orv::Player_Control = nullptr;
    bender->On_Pointer_Up();
    Orv::Player_Control = player;
}

}  // namespace neon
