// Level_Editor: the edits a level maker makes to a Level_Design, each one undoable and redoable.
#pragma once

#include <string>
#include <vector>

#include "editor/Level_Design.h"

namespace neon {

class Level_Editor {
public:
    static constexpr int kMax_Bones = 60;
    static constexpr float kMin_Segment_Size = 0.01f;  // the tube's own floor
    static constexpr float kMax_Segment_Size = 2.0f;
    static constexpr float kMax_Coordinate = 1000.0f;  // positions beyond this are typing slips

    explicit Level_Editor(Level_Design design = {});

    const Level_Design& Design() const { return design_; }
    // Whether the design differs from the last one marked saved.
    bool Changed() const { return !(design_ == saved_); }
    void Mark_Saved() { saved_ = design_; }

    // Every edit returns false, with `error` set and nothing changed, when it cannot be made (a
    // tube index out of range, a value outside its range, a malformed data string); otherwise it
    // is one step on the undo stack, and the redo stack is cleared.

    // A straight tube of `bones` bones based at (x, y), turned by `angle`; it is named "Pipe_N"
    // with the lowest N no other tube uses. Its index is the new last one.
    bool Add_Tube(float x, float y, float angle, int bones, std::string& error);
    bool Remove_Tube(int tube, std::string& error);
    // Places the tube's base at (x, y).
    bool Move_Tube(int tube, float x, float y, std::string& error);
    // Sets the tube's z angle.
    bool Turn_Tube(int tube, float angle, std::string& error);
    // 1 to kMax_Bones: bones added at the tip are straight, bones taken away go from the tip.
    bool Set_Bone_Count(int tube, int bones, std::string& error);
    bool Set_Segment_Size(int tube, float size, std::string& error);
    // The tube's whole shape typed as a data string: x | y | angle | each bone's angle. It sets the
    // tube's place, angle, bone count and guide (and the bench shape with it).
    bool Set_Data_String(int tube, const std::string& text, std::string& error);
    // Turns bone `bone` of the bench shape by `angle` degrees (the rest of the tube follows).
    bool Bend(int tube, int bone, float angle, std::string& error);
    // The bench shape after bending by hand: one angle per bone.
    bool Set_Work_Shape(int tube, const std::vector<float>& angles, std::string& error);
    // Marks the bench shape of `tube` as its guide: the shape the player must bend it into.
    bool Mark_Guide(int tube, std::string& error);
    // "" for none; the editor does not know the workshop, the checks do.
    bool Set_Plug(const std::string& plug, std::string& error);
    bool Set_Background(const std::string& material, std::string& error);
    bool Set_Description(const std::string& text, std::string& error);

    bool Can_Undo() const { return !undo_.empty(); }
    bool Can_Redo() const { return !redo_.empty(); }
    // False when there is nothing to undo (or redo).
    bool Undo();
    bool Redo();

private:
    bool Tube_Index(int tube, std::string& error) const;
    // Pushes the current design on the undo stack, then applies `next`.
    void Commit(Level_Design next);
    // Sets one of the design's texts to `value`, unless `refusal` says why not ("" = taken).
    bool Set_Text(std::string Level_Design::*field, const std::string& value, std::string refusal,
                  std::string& error);

    Level_Design design_;
    Level_Design saved_;
    std::vector<Level_Design> undo_, redo_;
};

}  // namespace neon
