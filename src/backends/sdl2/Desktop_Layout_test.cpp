// Every screen a player reaches, in the smallest and the largest phone window: each drawn widget, each
// line of text and each shop plus button lies wholly inside the window, and no two shown buttons overlap.
#include <SDL.h>

#include <functional>
#include <sstream>

#include "backends/gles3/Font_Atlas.h"
#include "backends/gles3/Text_Layout.h"
#include "backends/sdl2/Desktop_Game_Fixture.h"
#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Tutorial_Control.h"
#include "engine/services/Advert_Card.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvas_Group.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroll_View.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/UI_Event_System.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item.h"
#include "items/Store_Item_Group.h"
#include "items/Upgrade_Button.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/Auction_Screen_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Message_Popup_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/Success_Feedback_Control.h"
#include "ui/UI_Control.h"

namespace eng::testing {
namespace {

class Desktop_Layout_Test : public Desktop_Game_Test {
protected:
    // Runs `seconds` of game time in frames of 0.1 s (the layout, not the animation, is looked
    // at), then draws one frame; with NEON_TEST_SHOTS set, its picture is kept as NAME_WxH.png.
    void Settle(float seconds, const std::string& name) {
        // Undrawn: a frame of the largest window takes the software renderer long.
        // (The renderer put back draws untimed: these tests take no frame statistics.)
        Engine& engine = app->Get_Engine();
        engine.Set_Renderer(nullptr);
        for (float t = 0; t < seconds; t += 0.1f) engine.Tick(0.1f);
        engine.Set_Renderer(&game_presenter->Renderer());
        game_presenter->Capture_Next_Frame();
        game_presenter->Frame(1.0f / 60.0f);
        if (const char* dir = std::getenv("NEON_TEST_SHOTS")) {
            std::string error;
            game_presenter->Renderer().Captured().Save_Png(
                std::string(dir) + "/" + name + "_" +
                    std::to_string(Platform().Screen_Map().Drawable_Width()) + "x" +
                    std::to_string(Platform().Screen_Map().Drawable_Height()) + ".png",
                error);
        }
    }

    // What is drawn now and lies (partly) outside the window: a picture that is not clear, a label's
    // text (as the renderer lays it out, wrapped in its rect), a shown plus button of the shop; and
    // each button drawn over another.
    std::vector<std::string> Layout_Problems(const Font_Atlas& font) {
        std::vector<std::string> out;
        const Rect screen = Rect::Screen();
        auto outside = [&](Vec2 lo, Vec2 hi) {
            constexpr float kSlack = 1.0f;  // logical pixels of rounding
            return lo.x < screen.Min.x - kSlack || lo.y < screen.Min.y - kSlack ||
                   hi.x > screen.Max.x + kSlack || hi.y > screen.Max.y + kSlack;
        };
        auto where = [](const Scene_Object& o, Vec2 lo, Vec2 hi) {
            std::ostringstream s;
            s << o.Path() << " covers (" << lo.x << ", " << lo.y << ") to (" << hi.x << ", " << hi.y << ")";
            return s.str();
        };
        std::vector<Canvas::Placed_Widget> placed;
        std::vector<Glyph_Quad> glyphs;
        std::vector<std::pair<const Scene_Object*, Rect>> shown_buttons;
        for (Canvas* canvas : app->Get_Engine().Extension<UI_Event_System>().Sorted_Canvases()) {
            placed.clear();
            canvas->Collect_Placed_Widgets(placed);
            for (const auto& [widget, rect] : placed) {
                const Scene_Object& o = widget->Object();
                // A scroll view clips what scrolls out of it; the view itself is checked.
                if (o.Parent() && o.Parent()->Get_Component_In_Parent<Scroll_View>())
                    continue;
                if (Canvas_Group::Effective_Alpha(o) <= 0.01f)
                    continue;
                // Two buttons shown at once never share a spot: one would hide the other, or
                // take its presses.
                if (o.Get_Component<Button>()) {
                    for (const auto& [other, other_rect] : shown_buttons)
                        if (rect.Min.x < other_rect.Max.x && other_rect.Min.x < rect.Max.x &&
                            rect.Min.y < other_rect.Max.y && other_rect.Min.y < rect.Max.y)
                            out.push_back(o.Path() + " overlaps " + other->Path());
                    shown_buttons.emplace_back(&o, rect);
                }
                const Widget::Screen_Map turn = widget->Drawn_Turn();
                auto turned = [&](Vec2 lo, Vec2 hi, Vec2& out_lo, Vec2& out_hi) {
                    out_lo = Vec2(1e9f);
                    out_hi = Vec2(-1e9f);
                    for (Vec2 c : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) {
                        out_lo = glm::min(out_lo, turn.Apply(c));
                        out_hi = glm::max(out_hi, turn.Apply(c));
                    }
                };
                Vec2 lo, hi;
                if (const auto* picture = dynamic_cast<const Picture*>(widget);
                    picture && picture->Color.w > 0.01f) {
                    turned(rect.Min, rect.Max, lo, hi);
                    if (outside(lo, hi))
                        out.push_back(where(o, lo, hi));
                }
                if (const auto* label = dynamic_cast<const Text_Label*>(widget);
                    label && !label->Text.empty() && label->Color.w > 0.01f && label->Font_Size > 0) {
                    glyphs.clear();
                    Text_Layout::Layout(font, label->Text, label->Font_Size, rect.Min, rect.Max,
                                        Text_Layout::Align::Center, true, glyphs);
                    Vec2 text_lo(1e9f), text_hi(-1e9f);
                    for (const Glyph_Quad& g : glyphs) {
                        text_lo = glm::min(text_lo, g.Min);
                        text_hi = glm::max(text_hi, g.Max);
                    }
                    // Centred is the widest the text can stand out of its rect on one side.
                    turned(text_lo, text_hi, lo, hi);
                    if (!glyphs.empty() && outside(lo, hi))
                        out.push_back(where(o, lo, hi) + " with \"" + label->Text + "\"");
                }
            }
        }
        // The shop's plus buttons and the groups' badges stand in the scenery: each one the camera
        // shows is whole, and a plus button overlaps neither another one nor a button of the screen.
        const int width = Platform().Screen_Map().Drawable_Width(),
                  height = Platform().Screen_Map().Drawable_Height();
        auto seen = [&](const Window_Box& b) {
            return b.Hi.x > 0 && b.Hi.y > 0 && b.Lo.x < width && b.Lo.y < height;
        };
        auto overlap = [](const Window_Box& a, const Window_Box& b) {
            return a.Lo.x < b.Hi.x && b.Lo.x < a.Hi.x && a.Lo.y < b.Hi.y && b.Lo.y < a.Hi.y;
        };
        const Scene_Object& elements = neon::Orv::Game_Elements_Control->Object();
        std::vector<std::pair<const Scene_Object*, Window_Box>> plus_buttons;
        for (const neon::Upgrade_Button* button :
             elements.Get_Components_In_Children<neon::Upgrade_Button>()) {
            const Window_Box box = Models_In_Window(button->Object(), false);
            if (seen(box))
                plus_buttons.emplace_back(&button->Object(), box);
        }
        std::vector<const Scene_Object*> badges;
        for (const neon::Store_Item_Group* group :
             elements.Get_Components_In_Children<neon::Store_Item_Group>(true))
            if (const Scene_Object* badge = group->Notification_Icon.Get();
                badge && badge->Active_In_Hierarchy())
                if (const Window_Box box = Models_In_Window(*badge, false);
                    seen(box) && !box.Inside(width, height))
                    out.push_back(where(*badge, box.Lo, box.Hi) + " window pixels (badge)");
        const Pixel_Rect v = Platform().Screen_Map().Viewport();
        for (size_t i = 0; i < plus_buttons.size(); ++i) {
            const auto& [object, box] = plus_buttons[i];
            if (!box.Inside(width, height))
                out.push_back(where(*object, box.Lo, box.Hi) + " window pixels (plus button)");
            for (size_t j = i + 1; j < plus_buttons.size(); ++j)
                if (overlap(box, plus_buttons[j].second))
                    out.push_back(object->Path() + " overlaps " + plus_buttons[j].first->Path());
            for (Canvas* canvas : app->Get_Engine().Extension<UI_Event_System>().Sorted_Canvases()) {
                placed.clear();
                canvas->Collect_Placed_Widgets(placed);
                for (const auto& [widget, rect] : placed) {
                    if (!widget->Object().Get_Component<Button>())
                        continue;
                    Window_Box b;
                    b.Lo = Vec2(v.X + rect.Min.x / kScreen_Width * v.Width,
                                height - (v.Y + rect.Max.y / kScreen_Height * v.Height));
                    b.Hi = Vec2(v.X + rect.Max.x / kScreen_Width * v.Width,
                                height - (v.Y + rect.Min.y / kScreen_Height * v.Height));
                    if (overlap(box, b))
                        out.push_back(object->Path() + " overlaps " + widget->Object().Path());
                }
            }
        }
        return out;
    }
};

TEST_F(Desktop_Layout_Test, Every_Screen_Lies_Inside_The_Window_From_360x640_To_1440x2560) {
    advert_cards = true;
    Boot(/*auto_bend=*/1, /*level=*/0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Frames_Until([&] { return Ads().Is_Initialized(); }));
    Font_Atlas font;
    ASSERT_TRUE(font.Load(NEON_FONT_FILE)) << font.Problem();

    neon::UI_Control& ui = *neon::Orv::UI_Control;
    neon::Upgrade_Screen_Control& shop = *ui.Upgrade_Screen_Control;
    neon::Tutorial_Control& tutorial = *neon::Orv::Tutorial_Control;
    // The first level shows its own hint; each hint is looked at on its own below.
    tutorial.Tutorial_Complete = true;
    tutorial.Tutorial_01->Set_Active(false);
    // Three store items to present on the unlock screen: behind a video, for sale, free.
    std::vector<neon::Store_Item*> items;
    for (neon::Unlockabe_Item* item : neon::Orv::Game_Elements_Control->Items())
        if (auto* store_item = dynamic_cast<neon::Store_Item*>(item); store_item && store_item->Get_Group())
            items.push_back(store_item);
    ASSERT_GE(items.size(), 3u);

    struct Step {
        std::string Name;
        std::function<void()> Show;
        float Seconds;
        std::function<void()> Hide;
    };
    std::vector<Step> steps = {
        {"game", [] {}, 1.0f, [] {}},
        {"praise", [&] { ui.Game_Screen_Control->Success_Feedback_Control->Give_Feedback(12); }, 0.3f, [] {}},
        {"level_failed", [&] { ui.Show_Level_Failed_Screen(); }, 2.5f,
         [&] {
             ui.Hide_Level_Failed_Screen();
             ui.Show_Game_Screen();
         }},
        {"level_completed", [&] { ui.Show_End_Game_Screen(); }, 0.5f, [&] { ui.Hide_End_Game_Screen(); }},
        {"home", [&] { ui.Home_Screen_Control->Show_Home_Screen(false, false); }, 1.5f,
         [&] { ui.Home_Screen_Control->Hide_Home_Screen(); }},
        {"auction", [&] { ui.Auction_Screen_Control->Show_Auction_Screen(); }, 4.0f,
         [&] { ui.Auction_Screen_Control->Hide_Auction_Screen(); }},
        {"shop_showroom", [&] { shop.Show_Upgrade_Screen(); }, 1.0f, [] {}},
        {"shop_workbench", [&] { shop.Turn_To_Workbench_Button_Clicked(); }, 1.0f, [] {}},
    };
    for (neon::Unlockabe_Item* item : neon::Orv::Game_Elements_Control->Items())
        if (auto* group = dynamic_cast<neon::Store_Item_Group*>(item);
            group && group->State == neon::Unlockabe_Item::e_Item_State::In_Use)
            steps.push_back({"store_" + group->Object().Name(),
                             [&shop, group] { shop.Show_Store_Menu(*group); }, 1.0f,
                             [&shop] { shop.Hide_Store_Menu(); }});
    steps.push_back({"shop_closed",
                     [&] {
                         shop.Hide_Upgrade_Screen();
                         ui.Show_Game_Screen();
                     },
                     1.0f, [] {}});
    const std::pair<neon::Unlockabe_Item::e_Item_State, int> unlocks[] = {
        {neon::Unlockabe_Item::e_Item_State::Watch_Ads_Locked, 0},
        {neon::Unlockabe_Item::e_Item_State::Buyable, 250},
        {neon::Unlockabe_Item::e_Item_State::Locked, 0}};
    for (size_t i = 0; i < 3; ++i)
        steps.push_back({"unlock_" + std::to_string(i),
                         [&, i] {
                             items[i]->State = unlocks[i].first;
                             items[i]->Price = unlocks[i].second;
                             ui.Achievement_Show_Screen_Control->Show_Screen({{items[i], 1}});
                         },
                         2.5f, [&] { ui.Achievement_Show_Screen_Control->Hide_Screen(); }});
    for (auto* overlay : {&tutorial.Tutorial_01, &tutorial.Tutorial_02, &tutorial.Tutorial_03_Circle,
                          &tutorial.Tutorial_01_Paint, &tutorial.Tutorial_XX_Frame,
                          &tutorial.Tutorial_XX_Plugin, &tutorial.Tutorial_Store_Menu})
        steps.push_back({"tutorial_" + (overlay->Get() ? overlay->Get()->Name() : std::string("none")),
                         [overlay] { (*overlay)->Set_Active(true); }, 0.5f,
                         [overlay] { (*overlay)->Set_Active(false); }});
    steps.push_back({"message", [&] { ui.Message_Popup_Control->Show_Mesage("Reach Level 12 to unlock!"); },
                     0.5f, [&] { ui.Message_Popup_Control->Hide_Message(); }});
    steps.push_back({"loading", [&] { ui.Show_Loading_Screen(); }, 1.0f, [&] { ui.Hide_Loading_Screen(); }});
    steps.push_back(
        {"not_enough_coins", [&] { ui.Not_Enough_Coins_Popup_Control->Show_Offer(250); }, 0.5f, [] {}});
    // Last: the video card covers everything until it is closed.
    steps.push_back({"advert_card",
                     [&] {
                         // The first pass's video reloads for a second of real time, which a
                         // fast machine walks the screens in less than.
                         ASSERT_TRUE(
                             Frames_Until([&] { return Ads().Is_Available(eng::Ad_Format::Rewarded); }));
                         neon::Orv::Main_Game_Control->Watch_Ads_Clicked_On_Not_Enough_Coins_Popup();
                         ASSERT_TRUE(Frames_Until([&] { return Ads().Card() != nullptr; }, 5));
                         Ads().Card()->Countdown =
                             0.0f;  // over at once (it runs on the wall clock): the close button shows
                     },
                     1.0f,
                     [&] {
                         if (Advert_Card* card = Ads().Card())
                             card->Close();
                         EXPECT_TRUE(Frames_Until([&] { return Ads().Card() == nullptr; }, 10));
                     }});

    for (const auto& [width, height] : {std::pair{360, 640}, std::pair{1440, 2560}}) {
        ASSERT_TRUE(Resize_Window(width, height));
        for (const Step& step : steps) {
            step.Show();
            Settle(step.Seconds, step.Name);
            for (const std::string& problem : Layout_Problems(font))
                ADD_FAILURE() << step.Name << " at " << width << "x" << height << ": " << problem;
            step.Hide();
        }
        Settle(1.0f, "after");
    }
    ASSERT_TRUE(Resize_Window(540, 960));
}

}  // namespace
}  // namespace eng::testing
