// The editor's edits: each one undone and redone exactly, refused ones changing nothing.
#include "editor/Level_Editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace neon {
namespace {

// Each edit is followed by a snapshot of the whole design, and the walk back and forth is compared
// against those snapshots. An edit that stores too little for its undo shows up as the step at
// which the designs differ.
TEST(Level_Editor, EveryEditIsUndoneAndRedoneExactly) {
    Level_Editor editor;
    std::string error;
    // The order matters, since the lambdas work on the one editor by reference: tubes 0 and 1 must
    // be added before the later rows can name them, and the removal of tube 0 comes last because
    // it shifts the indices.
    const std::vector<std::function<bool()>> edits = {
        [&] { return editor.Add_Tube(0.5f, -1.3f, 0, 4, error); },
        [&] { return editor.Add_Tube(1, 1, 90, 3, error); },
        [&] { return editor.Move_Tube(0, 0.25f, -1, error); },
        [&] { return editor.Turn_Tube(1, 45, error); },
        [&] { return editor.Set_Bone_Count(0, 6, error); },
        [&] { return editor.Set_Segment_Size(0, 0.3f, error); },
        [&] { return editor.Bend(0, 2, 30, error); },
        [&] { return editor.Mark_Guide(0, error); },
        [&] { return editor.Set_Data_String(1, "1|2|180|0|45|-45", error); },
        [&] { return editor.Set_Plug("Plug_Blink", error); },
        [&] { return editor.Set_Background("Workshop_Wall_Teal", error); },
        [&] { return editor.Remove_Tube(0, error); },
    };
    // after[0] is the design before the first edit and after[i] the design once i edits are done,
    // so the twelve edits leave thirteen snapshots.
    std::vector<Level_Design> after{editor.Design()};
    for (auto& edit : edits) {
        ASSERT_TRUE(edit()) << error;
        after.push_back(editor.Design());
        EXPECT_FALSE(after[after.size() - 1] == after[after.size() - 2]);  // every edit changed something
    }
    // The loop stops at i == 1, which compares with after[0]; at i == 0 the unsigned i - 1 would
    // wrap round.
    for (size_t i = after.size() - 1; i > 0; --i) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_TRUE(editor.Design() == after[i - 1]) << "undo to step " << i - 1;
    }
    // One undo per edit has been used up, so a further one must report that there is nothing left.
    EXPECT_FALSE(editor.Undo());
    for (size_t i = 1; i < after.size(); ++i) {
        ASSERT_TRUE(editor.Redo());
        EXPECT_TRUE(editor.Design() == after[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(editor.Redo());
    // A new edit after an undo drops what could have been redone.
    ASSERT_TRUE(editor.Undo());
    // The undo before this takes back Remove_Tube, which leaves exactly one step to redo. That
    // step must be gone once this edit is accepted.
    ASSERT_TRUE(editor.Set_Plug("", error));
    EXPECT_FALSE(editor.Can_Redo());
}

// One editor is used from start to end, so each block depends on the tubes, names and bone counts
// left by the block before.
TEST(Level_Editor, EditsKeepTheShapeTheyDoNotTouch) {
    Level_Editor editor;
    std::string error;
    ASSERT_TRUE(editor.Add_Tube(0, 0, 0, 3, error));
    ASSERT_TRUE(editor.Add_Tube(0, 0, 0, 3, error));
    ASSERT_TRUE(editor.Remove_Tube(0, error));
    ASSERT_TRUE(editor.Add_Tube(0, 0, 0, 3, error));
    // The lowest free number: Pipe_1 was taken away, Pipe_2 stays.
    EXPECT_EQ(editor.Design().Tubes[0].Name, "Pipe_2");
    // The removal moved Pipe_2 down to index 0 and the new tube went in at the end, so a tube's
    // index says nothing about the number in its name.
    EXPECT_EQ(editor.Design().Tubes[1].Name, "Pipe_1");

    ASSERT_TRUE(editor.Bend(0, 1, 20, error));
    ASSERT_TRUE(editor.Bend(0, 1, 15, error));
    // Bends on the same bone add up: 20 and then 15 on bone 1 give 35, with its neighbours
    // untouched.
    EXPECT_EQ(editor.Design().Tubes[0].Work, (std::vector<float>{0, 35, 0}));
    EXPECT_EQ(editor.Design().Tubes[0].Guide, (std::vector<float>{0, 0, 0}));  // not marked yet
    ASSERT_TRUE(editor.Mark_Guide(0, error));
    ASSERT_TRUE(editor.Set_Bone_Count(0, 5, error));
    // Growing from 3 to 5 bones appends zeros and keeps the marked 35; shrinking to 2 below cuts
    // from the end.
    EXPECT_EQ(editor.Design().Tubes[0].Guide, (std::vector<float>{0, 35, 0, 0, 0}));
    ASSERT_TRUE(editor.Set_Bone_Count(0, 2, error));
    EXPECT_EQ(editor.Design().Tubes[0].Guide, (std::vector<float>{0, 35}));

    // A typed data string sets place, angle, bones and guide; a comma reads as a decimal mark.
    ASSERT_TRUE(editor.Set_Data_String(1, "1,5|-2|90|0|10|20|30", error));
    // This refers into the editor's own design, so it is used only up to the undo below; the check
    // after that calls Design() again.
    const Tube_Design& t = editor.Design().Tubes[1];
    EXPECT_EQ(t.X, 1.5f);
    EXPECT_EQ(t.Y, -2.0f);
    EXPECT_EQ(t.Angle, 90.0f);
    // The fields after the third are one angle per bone, so four of them also turn this three-bone
    // tube into a four-bone one.
    EXPECT_EQ(t.Guide, (std::vector<float>{0, 10, 20, 30}));
    EXPECT_EQ(t.Work, t.Guide);
    // The number typed as "1,5" is written back with a point.
    EXPECT_EQ(t.Data_String(), "1.5|-2|90|0|10|20|30");
    // A hand bend that ends where it started is no edit: the next undo takes the data string back.
    ASSERT_TRUE(editor.Set_Work_Shape(1, t.Work, error));
    // Had the unchanged shape been recorded as a step, this undo would take back only that and the
    // guide would still be 0, 10, 20, 30.
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Design().Tubes[1].Guide, (std::vector<float>{0, 0, 0}));
}

TEST(Level_Editor, RefusedEditsChangeNothing) {
    Level_Editor editor;
    std::string error;
    ASSERT_TRUE(editor.Add_Tube(0, 0, 0, 3, error));
    // A copy, not a reference: a reference would compare the editor's design with itself and hide
    // a change.
    const Level_Design before = editor.Design();
    const float nan = std::nanf("");
    // With a single tube of three bones, tube 1 and bone 3 are the first indices out of range. The
    // text in each row names the case when a check fails.
    const std::vector<std::pair<const char*, std::function<bool()>>> refused = {
        {"tube out of range", [&] { return editor.Remove_Tube(1, error); }},
        {"negative tube", [&] { return editor.Move_Tube(-1, 0, 0, error); }},
        {"no bones", [&] { return editor.Set_Bone_Count(0, 0, error); }},
        {"too many bones", [&] { return editor.Set_Bone_Count(0, Level_Editor::kMax_Bones + 1, error); }},
        {"tiny segments", [&] { return editor.Set_Segment_Size(0, 0.001f, error); }},
        {"segment not a number", [&] { return editor.Set_Segment_Size(0, nan, error); }},
        {"place not a number", [&] { return editor.Move_Tube(0, nan, 0, error); }},
        {"place far away", [&] { return editor.Move_Tube(0, 1e6f, 0, error); }},
        {"two fields", [&] { return editor.Set_Data_String(0, "1|2", error); }},
        {"no bone angle", [&] { return editor.Set_Data_String(0, "1|2|3", error); }},
        {"a word", [&] { return editor.Set_Data_String(0, "1|2|3|x", error); }},
        {"an empty field", [&] { return editor.Set_Data_String(0, "1|2|3||4", error); }},
        {"bone out of range", [&] { return editor.Bend(0, 3, 10, error); }},
        {"shape of another length",
         [&] {
             return editor.Set_Work_Shape(0, {1, 2}, error);
         }},
        {"plug with a path", [&] { return editor.Set_Plug("../x", error); }},
        {"background with a path", [&] { return editor.Set_Background("a/b", error); }},
    };
    for (const auto& [what, edit] : refused) {
        // Without this, a message left by the row before would satisfy the check that this refusal
        // explains itself.
        error.clear();
        EXPECT_FALSE(edit()) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_TRUE(editor.Design() == before) << what;
    }
    ASSERT_TRUE(editor.Undo());  // only the add is on the stack
    // A refused edit that still recorded a step would let this second undo succeed.
    EXPECT_FALSE(editor.Undo());
}

}  // namespace
}  // namespace neon
