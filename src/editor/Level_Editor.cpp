/*
 * Keeps the current design and a history of whole copies of it. An edit checks its arguments,
 * changes a copy of design_ and hands that to Commit, so a refused edit touches neither the design
 * nor the history. Undo and Redo move designs between the two stacks and design_. The saved design
 * is compared by value, so undoing back to it counts as unchanged again.
 */
#include "editor/Level_Editor.h"

#include <cmath>
#include <utility>

#include "engine/scene/Scene_Loader.h"
#include "engine/services/Log_Text.h"
#include "tube/Pipe_Data_String.h"

namespace neon {

namespace {

// The limit itself is allowed, on both sides of zero. A NaN must not get into a design: it is
// unequal to itself, so Changed() would stay true even after Mark_Saved.
bool Finite_Within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

bool Bone_Count_Within(int bones, std::string& error) {
    if (bones >= 1 && bones <= Level_Editor::kMax_Bones)
        return true;
    error = "a tube has 1 to " + std::to_string(Level_Editor::kMax_Bones) + " bones, not " +
            std::to_string(bones);
    return false;
}

// Allows ten full turns either way, and writes `error` only when it refuses.
bool Angle_Within(float angle, std::string& error) {
    if (Finite_Within(angle, 3600.0f))
        return true;
    error = "an angle is a finite number of degrees";
    return false;
}

// "" (none) or a name the scene loader accepts; `kind` says what it names in the refusal.
std::string Name_Refusal(const std::string& value, const char* kind) {
    // An empty result means the name is accepted; Set_Text reads it that way.
    if (value.empty() || eng::Scene_Loader::Is_Safe_Name(value))
        return "";
    return "\"" + eng::Log_Text::Escaped(value) + "\" is not a " + kind + " name";
}

}  // namespace

// saved_ is copied from design_, not from the parameter, which has been moved from by then. This
// relies on design_ being declared before saved_. A new editor therefore starts unchanged.
Level_Editor::Level_Editor(Level_Design design) : design_(std::move(design)), saved_(design_) {}

// Must pass before a tube is indexed, since the edits use `tube` on the vector without another
// check. In a level without tubes it refuses every index.
bool Level_Editor::Tube_Index(int tube, std::string& error) const {
    if (tube >= 0 && tube < static_cast<int>(design_.Tubes.size()))
        return true;
    error =
        "no tube " + std::to_string(tube) + " (the level has " + std::to_string(design_.Tubes.size()) + ")";
    return false;
}

// `next` has to be a finished copy, because design_ is moved onto the undo stack before it is
// replaced. The redo designs followed from the state being left, so they no longer apply.
void Level_Editor::Commit(Level_Design next) {
    undo_.push_back(std::move(design_));
    design_ = std::move(next);
    redo_.clear();
}

bool Level_Editor::Add_Tube(float x, float y, float angle, int bones, std::string& error) {
    if (!Finite_Within(x, kMax_Coordinate) || !Finite_Within(y, kMax_Coordinate) ||
        !Finite_Within(angle, 3600.0f)) {
        error = "a tube needs a finite place and angle";
        return false;
    }
    if (!Bone_Count_Within(bones, error))
        return false;
    Tube_Design t;
    // Tries names until one is free, at most one more than there are tubes: beside Pipe_1 and
    // Pipe_3 the new tube becomes Pipe_2.
    for (int n = 1;; ++n) {
        t.Name = "Pipe_" + std::to_string(n);
        bool used = false;
        for (const Tube_Design& other : design_.Tubes) used = used || other.Name == t.Name;
        if (!used)
            break;
    }
    t.X = x;
    t.Y = y;
    t.Angle = angle;
    // Segment size, segment count and radius keep their defaults, so each bone is 0.25 * 3 = 0.75
    // long.
    t.Guide.assign(static_cast<size_t>(bones), 0.0f);
    t.Work = t.Guide;
    Level_Design next = design_;
    next.Tubes.push_back(std::move(t));
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Remove_Tube(int tube, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    // Later tubes move down one index, so an index a caller kept for one of them now means its
    // neighbour. Names do not change.
    Level_Design next = design_;
    next.Tubes.erase(next.Tubes.begin() + tube);
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Move_Tube(int tube, float x, float y, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    if (!Finite_Within(x, kMax_Coordinate) || !Finite_Within(y, kMax_Coordinate)) {
        error = "a tube's place is two finite numbers within " +
                std::to_string(static_cast<int>(kMax_Coordinate));
        return false;
    }
    Level_Design next = design_;
    next.Tubes[tube].X = x;
    next.Tubes[tube].Y = y;
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Turn_Tube(int tube, float angle, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    if (!Angle_Within(angle, error))
        return false;
    // The angle replaces the old one and is not wrapped: 370 stays 370. Bone angles are relative
    // to it, so the whole tube turns.
    Level_Design next = design_;
    next.Tubes[tube].Angle = angle;
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Set_Bone_Count(int tube, int bones, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    if (!Bone_Count_Within(bones, error))
        return false;
    // Guide and Work are resized together, because Bone_Count counts Guide while Bend uses that
    // count to index Work. Going from 5 bones to 3 drops the last two angles; going back to 5 adds
    // zeros, and only Undo brings the old angles back.
    Level_Design next = design_;
    next.Tubes[tube].Guide.resize(static_cast<size_t>(bones), 0.0f);
    next.Tubes[tube].Work.resize(static_cast<size_t>(bones), 0.0f);
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Set_Segment_Size(int tube, float size, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    // The finite test is needed for NaN, which is neither below the minimum nor above the maximum
    // and would pass both comparisons.
    if (!std::isfinite(size) || size < kMin_Segment_Size || size > kMax_Segment_Size) {
        error = "a segment size lies from 0.01 to 2";
        return false;
    }
    Level_Design next = design_;
    next.Tubes[tube].Segment_Size = size;
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Set_Data_String(int tube, const std::string& text, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    std::vector<float> values;
    if (!Pipe_Data_String::Read(Pipe_Data_String::Normalize_Decimal_Mark(text), values)) {
        error = "\"" + eng::Log_Text::Escaped(text) +
                "\" is not a data string (x|y|angle|one angle per bone, all numbers)";
        return false;
    }
    // Eight values make 5 bones. The cast comes before the subtraction so that too short a list
    // gives zero or less instead of wrapping around, and is refused before values[0] to values[2]
    // are read.
    const int bones = static_cast<int>(values.size()) - Pipe_Data_String::kHeader_Fields;
    if (bones < 1 || bones > kMax_Bones) {
        error = "a data string gives 1 to " + std::to_string(kMax_Bones) + " bone angles, not " +
                std::to_string(bones);
        return false;
    }
    if (!Finite_Within(values[0], kMax_Coordinate) || !Finite_Within(values[1], kMax_Coordinate) ||
        !Finite_Within(values[2], 3600.0f)) {
        error = "the data string's place or angle is out of range";
        return false;
    }
    Level_Design next = design_;
    // Name, segment size, segment count and radius are not part of the string and stay as they
    // were.
    Tube_Design& t = next.Tubes[tube];
    t.X = values[0];
    t.Y = values[1];
    t.Angle = values[2];
    t.Guide.assign(values.begin() + Pipe_Data_String::kHeader_Fields, values.end());
    t.Work = t.Guide;
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Bend(int tube, int bone, float angle, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    const int bones = design_.Tubes[tube].Bone_Count();
    if (bone < 0 || bone >= bones) {
        error = "no bone " + std::to_string(bone) + " (the tube has " + std::to_string(bones) + ")";
        return false;
    }
    if (!Angle_Within(angle, error))
        return false;
    Level_Design next = design_;
    // Adds to the bone's angle instead of replacing it: two bends of 30 leave a straight bone at
    // 60. The guide stays as it is until Mark_Guide.
    next.Tubes[tube].Work[static_cast<size_t>(bone)] += angle;
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Set_Work_Shape(int tube, const std::vector<float>& angles, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    // A shape of another length would break the match between Work and Guide that Bend relies on.
    if (static_cast<int>(angles.size()) != design_.Tubes[tube].Bone_Count()) {
        error = "a shape gives one angle per bone";
        return false;
    }
    for (float a : angles)
        if (!Angle_Within(a, error))
            return false;
    // Without this, a mere press would add an undo step and throw away the redo stack.
    if (angles == design_.Tubes[tube].Work)
        return true;  // a press without a bend is no edit
    Level_Design next = design_;
    next.Tubes[tube].Work = angles;
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Mark_Guide(int tube, std::string& error) {
    if (!Tube_Index(tube, error))
        return false;
    Level_Design next = design_;
    // Work is copied, not moved, so bending goes on from the shape just marked.
    next.Tubes[tube].Guide = next.Tubes[tube].Work;
    Commit(std::move(next));
    return true;
}

// The shared path of the three text edits: `field` picks the member, and the caller has worked out
// `refusal` beforehand.
bool Level_Editor::Set_Text(std::string Level_Design::*field, const std::string& value, std::string refusal,
                            std::string& error) {
    if (!refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    Level_Design next = design_;
    next.*field = value;
    Commit(std::move(next));
    return true;
}

bool Level_Editor::Set_Plug(const std::string& plug, std::string& error) {
    return Set_Text(&Level_Design::Plug, plug, Name_Refusal(plug, "plug"), error);
}

bool Level_Editor::Set_Background(const std::string& material, std::string& error) {
    return Set_Text(&Level_Design::Background, material, Name_Refusal(material, "material"), error);
}

// Length is counted in bytes, so a letter outside ASCII takes more than one of the 200 in UTF-8.
bool Level_Editor::Set_Description(const std::string& text, std::string& error) {
    return Set_Text(&Level_Design::Description, text,
                    text.size() > 200 ? "a description is at most 200 characters" : "", error);
}

// The current design goes to redo_ before the newest undo design takes its place. With A and B on
// the undo stack and C current, one call leaves A on the stack, B current and C to redo.
bool Level_Editor::Undo() {
    if (undo_.empty())
        return false;
    redo_.push_back(std::move(design_));
    design_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

// The mirror of Undo. It pushes onto undo_ itself, as Commit would clear the remaining redo steps.
bool Level_Editor::Redo() {
    if (redo_.empty())
        return false;
    undo_.push_back(std::move(design_));
    design_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

}  // namespace neon
