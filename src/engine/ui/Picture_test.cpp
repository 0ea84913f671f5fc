/*
 * Checks the fill and aspect rects of one picture with corners (100, 100) and (500, 200), so 400
 * wide and 100 high. The fill cases write Fill_Amount directly, which leaves the clamping to
 * Filled_Rect.
 */
#include "engine/ui/Picture.h"

#include "engine/ui/UI_Test_Fixture.h"

namespace eng::test {

using Picture_Test = UI_Test_Fixture;

namespace {

TEST_F(Picture_Test, FillAndAspectShapeTheDrawnRect) {
    Scene_Object& canvas = Make_Canvas("canvas");
    Picture& bar = Make_Widget<Picture>("bar", canvas, {100, 100}, {500, 200});

    struct Case {
        Picture::e_Fill_Method method;
        float fill;
        Vec2 max;
    };
    // The fill moves just the upper end of its axis: a quarter of 400 gives x = 200, and half of
    // 100 gives y = 150.
    const std::vector<Case> cases = {{Picture::e_Fill_Method::Horizontal, 0.25f, {200, 200}},
                                     {Picture::e_Fill_Method::Horizontal, 1.5f, {500, 200}},
                                     {Picture::e_Fill_Method::Horizontal, -1.0f, {100, 200}},
                                     {Picture::e_Fill_Method::Vertical, 0.5f, {500, 150}}};
    for (const Case& c : cases) {
        bar.Fill_Method = c.method;
        bar.Fill_Amount = c.fill;
        const Rect r = bar.Filled_Rect();
        EXPECT_EQ(r.Min, Vec2(100, 100));
        EXPECT_EQ(r.Max, c.max) << c.fill;
    }
    bar.Set_Fill_Amount(7);
    EXPECT_EQ(bar.Fill_Amount, 1.0f);

    // A square sprite in the 400 x 100 rect: stretched unless the aspect is kept.
    EXPECT_EQ(bar.Drawn_Rect(1.0f).Max, Vec2(500, 200));
    bar.Preserve_Aspect = true;
    const Rect square = bar.Drawn_Rect(1.0f);
    // The 100 x 100 square sits around the centre (300, 150), so x runs from 250 to 350.
    EXPECT_EQ(square.Min, Vec2(250, 100));
    EXPECT_EQ(square.Max, Vec2(350, 200));
}

}  // namespace
}  // namespace eng::test
