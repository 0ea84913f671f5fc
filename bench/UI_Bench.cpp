// Cost of a press on a phone-sized UI: hit-testing walks every widget of every canvas on a Down.
#include <benchmark/benchmark.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/UI_Event_System.h"

namespace {

// `screens` full-screen panels, each with a 4 x 6 grid of buttons (a picture, a label and an
// icon each, so about 75 widgets per screen, four levels deep). All but the last screen are hidden,
// as in the game, where one screen shows at a time over the touch catcher.
struct UI_Scene {
    eng::Headless_Platform platform;
    eng::Engine engine{platform};

    explicit UI_Scene(int screens) {
        eng::Scene_Object& root = engine.Create_Object("Canvas");
        root.Add_Component<eng::Canvas>();
        root.Add_Component<eng::Widget>().Stretch_Full();
        for (int s = 0; s < screens; ++s) {
            eng::Scene_Object& screen = engine.Create_Object("Screen", &root);
            screen.Add_Component<eng::Widget>().Stretch_Full();
            for (int i = 0; i < 24; ++i) {
                eng::Scene_Object& cell = engine.Create_Object("Item", &screen);
                auto& picture = cell.Add_Component<eng::Picture>();
                const float x = 0.125f + 0.25f * static_cast<float>(i % 4);
                const float y = 0.1f + 0.15f * static_cast<float>(i / 4);
                picture.Set_Fixed({x, y}, {220, 220});
                cell.Add_Component<eng::Button>();
                auto& label = engine.Create_Object("Label", &cell).Add_Component<eng::Text_Label>();
                label.Stretch_Full();
                label.Offset_Max.y = -160;
                engine.Create_Object("Icon", &cell)
                    .Add_Component<eng::Picture>()
                    .Set_Fixed({0.5f, 0.5f}, {100, 100});
            }
            if (s + 1 < screens)
                screen.Set_Active(false);
        }
    }
};

void BM_Hit_Test(benchmark::State& state) {
    UI_Scene scene(static_cast<int>(state.range(0)));
    auto& ui = scene.engine.Extension<eng::UI_Event_System>();
    const eng::Vec2 miss(540, 1900);  // above the grid: every widget is tried
    for (auto _ : state) benchmark::DoNotOptimize(ui.Hit_Test(miss));
}
BENCHMARK(BM_Hit_Test)->Arg(1)->Arg(8);

// A whole tap (down, two drags, up with a click) through Dispatch.
void BM_Tap_Gesture(benchmark::State& state) {
    UI_Scene scene(1);
    auto& ui = scene.engine.Extension<eng::UI_Event_System>();
    using K = eng::Pointer_Event::Kind;
    const eng::Vec2 p(135, 192);  // the first button
    const std::vector<eng::Pointer_Event> tap = {{K::Down, p, {0, 0}, 0},
                                                 {K::Drag, p + eng::Vec2(3, 0), {3, 0}, 0},
                                                 {K::Drag, p + eng::Vec2(6, 0), {3, 0}, 0},
                                                 {K::Up, p + eng::Vec2(6, 0), {0, 0}, 0}};
    for (auto _ : state) ui.Dispatch(tap);
}
BENCHMARK(BM_Tap_Gesture);

}  // namespace
