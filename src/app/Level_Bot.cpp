#include "app/Level_Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Bot_Scene_Queries.h"
#include "app/Game_App.h"
#include "app/Shop_Bot.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Level_Control.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Heater_Control.h"
#include "crafting/Painter_Control.h"
#include "crafting/Player_Control.h"
#include "crafting/Plugin_Control.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "items/Upgrade_Screen_Control.h"
#include "monetization/Monetization_Control.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/Auction_Screen_Control.h"
#include "ui/Level_Completed_Screen_Control.h"
#include "ui/Level_Failed_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

namespace {

constexpr float kHeater_Speed = 45.0f;   // screen pixels per frame while carrying the heater
constexpr float kPainter_Speed = 30.0f;  // slower, so the spray covers every bone
constexpr float kPlug_Speed = 60.0f;
constexpr float kHot_Enough = 1.0f;       // a bone this warm is turning by itself
constexpr float kAngle_Tolerance = 0.5f;  // degrees

}  // namespace

Level_Bot::Level_Bot(eng::Engine& engine, eng::Injected_Pointers& input, Options options)
    : engine_(engine), options_(options), finger_(engine, input), hand_(engine, finger_) {}

std::vector<Level_Bot::Level_Report> Level_Bot::Play(Game_App& app, eng::Headless_Platform& platform,
                                                     float dt, int levels, Options options) {
    auto frame = [&] {
        platform.Advance_Clock(dt);
        app.Tick(dt);
    };
    return Play(app, platform, frame, dt, levels, options);
}

std::vector<Level_Bot::Level_Report> Level_Bot::Play(Game_App& app, eng::Injected_Pointers& platform,
                                                     const std::function<void()>& frame, float dt, int levels,
                                                     Options options) {
    std::vector<Level_Report> reports;
    eng::Engine& engine = app.Get_Engine();
    const int patience = static_cast<int>(30.0f / dt);  // frames a screen may take before the bot gives up
    auto fail = [&](e_Result result, std::string line) {
        Level_Report r;
        r.Result = result;
        r.Line = std::move(line);
        reports.push_back(r);
        return reports;
    };
    eng::Handle previous;  // the finished level's controller; the next level links a new one
    Shop_Bot::Options shopping;
    shopping.Buy_Items = options.Buy_Items;
    Shop_Bot shop(engine, platform, shopping);
    for (int level = 0; level < levels; ++level) {
        // Wait for the level to be linked and in play (the first load, or the flow's next level).
        int waited = 0;
        while (!(Orv::Level_Control && !(Orv::Level_Control->Get_Handle() == previous) && Orv::Game_Control &&
                 Orv::Game_Control->Playing)) {
            frame();
            if (++waited > patience)
                return fail(e_Result::Timed_Out,
                            "level " + std::to_string(level) + ": the next level did not start");
        }
        previous = Orv::Level_Control->Get_Handle();
        const int index = Orv::Game_Control->Current_Level_Index;
        const std::string scene = Orv::Game_Control->Current_Scene_Name;
        const int coins_before = Orv::Game_Control->Coins;
        Level_Bot bot(engine, platform, options);
        bot.shop_ = &shop;
        bot.shopping_ = options.Shop_Every > 0 && index % options.Shop_Every == options.Shop_Every - 1;
        shop.Begin_Visit();
        while (bot.Result() == e_Result::Playing) {
            bot.Step();
            frame();
        }
        bool level_end_stuck = false;
        if (bot.Result() == e_Result::Completed) {
            // The level end: the sale, then whatever screens follow, until the index has advanced.
            int end_frames = 0;
            while (!bot.Step_Level_End(index)) {
                frame();
                if (++end_frames > patience) {
                    bot.result_ = e_Result::Timed_Out;
                    level_end_stuck = true;
                    break;
                }
            }
        }
        Level_Report r;
        r.Result = bot.Result();
        r.Line = bot.Report(index, scene, Orv::Game_Control ? Orv::Game_Control->Coins - coins_before : 0);
        r.Painter = bot.painter_used_;
        r.Plug = bot.plug_used_;
        shop.Record_Use(r.Painter);
        shop.Record_Use(r.Plug);
        if (const Heater_Control* heater = Tool_In_Use<Heater_Control>(Orv::Game_Control->Heaters_Root))
            shop.Record_Use(heater->Get_Item_Name());
        if (level_end_stuck)
            r.Line += " (the level end did not finish)";
        reports.push_back(r);
        if (r.Result != e_Result::Completed)
            break;
    }
    return reports;
}

template <class T>
T* Level_Bot::Least_Used(const eng::Ref<eng::Scene_Object>& root) const {
    // Several painters and plugs lie on the bench at once: the one used least is tried next.
    const eng::Scene_Object* r = root.Get();
    if (!r)
        return nullptr;
    T* best = nullptr;
    for (T* t : r->Get_Components_In_Children<T>(false)) {
        if (t->State != Unlockabe_Item::e_Item_State::In_Use)
            continue;
        if (!best || (shop_ && shop_->Uses(t->Get_Item_Name()) < shop_->Uses(best->Get_Item_Name())))
            best = t;
    }
    return best;
}

template <class T>
void Level_Bot::Pick_Up_Least_Used(const eng::Ref<eng::Scene_Object>& root, std::string& used) {
    T* tool = Least_Used<T>(root);
    eng::Vec2 p;
    if (tool && finger_.Screen_Point(tool->Object(), p)) {
        finger_.Down(p);
        used = tool->Get_Item_Name();
    }
}

bool Level_Bot::Rewarded_Video_Ready() {
    return Orv::Monetization_Control && Orv::Monetization_Control->Is_Rewarded_Video_Available();
}

bool Level_Bot::Step_Level_End(int index) {
    ++level_end_frames_;
    UI_Control* ui = Orv::UI_Control;
    if (!ui || !Orv::Game_Control)
        return false;
    // Done once the index has advanced (and been saved) and no screen holds the next level back.
    const bool held =
        Shown(ui->Upgrade_Screen_Control ? &ui->Upgrade_Screen_Control->Object() : nullptr) ||
        Shown(ui->Achievement_Show_Screen_Control ? &ui->Achievement_Show_Screen_Control->Object() : nullptr);
    if (Orv::Game_Control->Current_Level_Index > index && !held)
        return true;
    if (wait_ > 0) {
        --wait_;
        return false;
    }
    if (Auction_Screen_Control* auction = ui->Auction_Screen_Control.Get();
        auction && auction->Is_Open() && !auction->Is_Sold()) {
        if (auction->Best_Offer_Given()) {
            took_best_offer_ = true;
            if (Press_Button_If_Shown("UI/Auction_Screen/Buttons_After_Best_Offer/Sell_It_Button"))
                sold_for_ = auction->Current_Offer_Amount;
            return false;
        }
        if (best_offer_wait_ > 0) {  // the video is playing
            --best_offer_wait_;
            return false;
        }
        const bool want_best = best_offer_wait_ < 0 && options_.Best_Offer_Every > 0 &&
                               index % options_.Best_Offer_Every == options_.Best_Offer_Every - 1 &&
                               Rewarded_Video_Ready();
        if (want_best && Press_Button_If_Shown("UI/Auction_Screen/Buttons_Regular/Best_Offer_Button")) {
            best_offer_wait_ = 60 * 10;  // a video closed early pays nothing: the first offer, in good time
            return false;
        }
        // A shopping level sells through the shop button, which also asks for the shop.
        if (shopping_ && Press_Button_If_Shown("UI/Auction_Screen/Shop_Button")) {
            sold_for_ = auction->Current_Offer_Amount;
            return false;
        }
        if (Press_Button_If_Shown("UI/Auction_Screen/Buttons_Regular/Sell_It_Button"))
            sold_for_ = auction->Current_Offer_Amount;
        return false;
    }
    if (shop_) {
        shop_->Step(shopping_);
        return false;
    }
    // After the sale: the unlock screen (a free item is claimed, others are passed over once their
    // skip shows), then a store menu the flow opened and the upgrade screen lead on to the next level.
    for (const char* button : {"UI/Achievement_Show_Screen/Free_Claim_Buttons/Claim_Button",
                               "UI/Achievement_Show_Screen/Buy_Now_Buttons/Skip_Button",
                               "UI/Achievement_Show_Screen/RV_Claim_Buttons/Skip_Button",
                               "UI/Upgrade_Screen/Store_Menu/Close_Button"})
        if (Press_Button_If_Shown(button))
            return false;
    Press_Button_If_Shown("UI/Upgrade_Screen/Screen_Buttons/Done_Button");
    return false;
}

const char* Level_Bot::Result_Name(e_Result r) {
    switch (r) {
        case e_Result::Playing: return "playing";
        case e_Result::Completed: return "completed";
        case e_Result::Failed: return "failed";
        case e_Result::Timed_Out: return "timed-out";
    }
    return "?";
}

std::string Level_Bot::Report(int level_index, const std::string& scene, int coins) const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "level %d %s %s bends=%d coins=%d sold=%d%s%s painter=%s plug=%s frames=%d", level_index,
                  scene.c_str(), Result_Name(result_), bends_, coins, sold_for_,
                  took_best_offer_ ? " best" : "", shopping_ ? " shop" : "",
                  painter_used_.empty() ? "-" : painter_used_.c_str(),
                  plug_used_.empty() ? "-" : plug_used_.c_str(), frames_ + level_end_frames_);
    return line;
}

bool Level_Bot::Press_Button_If_Shown(const char* path) {
    if (!finger_.Tap_Path(path))
        return false;
    wait_ = 15;  // the advance acts 0.1 s later
    return true;
}

void Level_Bot::Step() {
    if (result_ != e_Result::Playing)
        return;
    ++frames_;
    if (frames_ > options_.Max_Frames) {
        finger_.Up();
        result_ = e_Result::Timed_Out;
        return;
    }
    UI_Control* ui = Orv::UI_Control;
    if (ui && ui->Level_Failed_Screen_Control && Shown(&ui->Level_Failed_Screen_Control->Object())) {
        finger_.Up();
        result_ = e_Result::Failed;
        return;
    }
    if (ui && ui->Level_Completed_Screen_Control && Shown(&ui->Level_Completed_Screen_Control->Object())) {
        finger_.Up();
        result_ = e_Result::Completed;
        return;
    }
    Player_Control* player = Orv::Player_Control;
    if (!player || !Orv::Game_Control || !Orv::Game_Control->Playing)
        return;
    bends_ = player->Bend_Try;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    switch (player->Game_Mode) {
        case Player_Control::e_Game_Mode::Bending:
            if (options_.Auto_Bend)
                Step_Bending();
            else
                Step_Bending_By_Hand();
            break;
        case Player_Control::e_Game_Mode::Painting: Step_Painting(); break;
        case Player_Control::e_Game_Mode::Frame: break;
        case Player_Control::e_Game_Mode::Plugin: Step_Plugging(); break;
    }
}

// With automatic bending, warm each bone that is off its guide angle and let it turn by itself.
void Level_Bot::Step_Bending() {
    Player_Control& player = *Orv::Player_Control;
    if (!finger_.Is_Down() && Press_Button_If_Shown("UI/Game_Screen/Next_Button"))
        return;
    Pipe_Control* pipe = player.Active_Pipe_Control.Get();
    ProceduralCylinder* guide = player.Active_Guide_Pipe.Get();
    ProceduralCylinder* tube = pipe ? pipe->Get_Component<ProceduralCylinder>() : nullptr;
    if (!tube || !guide)
        return;
    if (guide->Get_Guide_Complete_Ratio() > 0.99f) {
        // The heater lets go by itself; lift the finger too and wait for Next. Its one automatic
        // release per tube may have gone on an earlier, passing match: then the finger lets go.
        if (!player.Heater_Selected || !player.Auto_Release_Heater)
            finger_.Up();
        return;
    }
    if (!finger_.Is_Down()) {
        Heater_Control* heater = Tool_In_Use<Heater_Control>(Orv::Game_Control->Heaters_Root);
        eng::Vec2 p;
        if (heater && finger_.Screen_Point(heater->Object(), p))
            finger_.Down(p);
        return;
    }
    Heater_Control* heater = player.Active_Heater_Control.Get();
    if (!heater) {
        finger_.Up();
        return;
    }
    // The next bone that is off its angle and not yet warm enough to turn.
    const size_t n = std::min(tube->Bones.size(), guide->Bones.size());
    int target = -1;
    bool any_off = false;
    for (size_t i = 0; i < n; ++i) {
        const float off =
            std::fabs(eng::Delta_Degrees(Bone_Z(guide->Bones[i].Get()), Bone_Z(tube->Bones[i].Get())));
        if (off <= kAngle_Tolerance)
            continue;
        any_off = true;
        const float t = i < tube->Bone_Temperatures.size() ? tube->Bone_Temperatures[i] : 0.0f;
        if (t < kHot_Enough) {
            target = static_cast<int>(i);
            break;
        }
    }
    const eng::Vec3 offset = Zone_Offset(heater->Object(), heater->Heat_Point.Get());
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera)
        return;
    if (target >= 0) {
        const eng::Vec3 s = camera->World_To_Screen(tube->Get_Bone_Position(target) - offset);
        finger_.Move_Towards({s.x, s.y}, kHeater_Speed);
        return;
    }
    // Everything that is off is turning already: park the heater clear of the tube, where it is
    // farthest from every bone (a wide flame parked near a bent end would keep heating it).
    const eng::Vec3 base = tube->Get_Bone_Position(0);
    eng::Vec3 spot = base + eng::Vec3(6.0f, -3.0f, 0.0f);
    float clearest = -1.0f;
    for (const eng::Vec3 d :
         {eng::Vec3(6, -3, 0), eng::Vec3(-6, -3, 0), eng::Vec3(6, 3, 0), eng::Vec3(-6, 3, 0),
          eng::Vec3(0, -6, 0), eng::Vec3(8, 0, 0), eng::Vec3(-8, 0, 0)}) {
        float nearest = 1e9f;
        for (size_t i = 0; i < tube->Bones.size(); ++i)
            nearest =
                std::min(nearest, glm::length(tube->Get_Bone_Position(static_cast<int>(i)) - (base + d)));
        if (nearest > clearest) {
            clearest = nearest;
            spot = base + d;
        }
    }
    const eng::Vec3 park = camera->World_To_Screen(spot - offset);
    finger_.Move_Towards({park.x, park.y}, kHeater_Speed);
    if (!any_off)
        finger_.Up();  // matched in angle but not yet in coverage: let go and wait
}

// Without automatic bending the hand bender warms and turns the tube; Next is pressed between bends.
void Level_Bot::Step_Bending_By_Hand() {
    if (!finger_.Is_Down() && hand_.Idle() && Press_Button_If_Shown("UI/Game_Screen/Next_Button"))
        return;
    wait_ = hand_.Step();
}

// Carry a painter over every unpainted bone of every tube until the painter drops by itself.
void Level_Bot::Step_Painting() {
    Player_Control& player = *Orv::Player_Control;
    if (!finger_.Is_Down() && Press_Button_If_Shown("UI/Game_Screen/Next_Button"))
        return;
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera)
        return;
    if (!finger_.Is_Down()) {
        if (!player.Auto_Release_Painter)
            return;  // done; waiting for Next
        Pick_Up_Least_Used<Painter_Control>(Orv::Game_Control->Painters_Root, painter_used_);
        return;
    }
    Painter_Control* painter = player.Active_Painter_Control.Get();
    if (!painter) {
        finger_.Up();
        return;
    }
    const eng::Vec3 offset = Zone_Offset(painter->Object(), painter->Paint_Point.Get());
    for (auto& ref : player.Pipe_Controls) {
        Pipe_Control* pipe = ref.Get();
        ProceduralCylinder* tube = pipe ? pipe->Get_Component<ProceduralCylinder>() : nullptr;
        if (!tube)
            continue;
        for (size_t i = 0; i < tube->Bones.size(); ++i) {
            if (i < tube->Bones_Painted.size() && tube->Bones_Painted[i])
                continue;
            const eng::Vec3 s =
                camera->World_To_Screen(tube->Get_Bone_Position(static_cast<int>(i)) - offset);
            finger_.Move_Towards({s.x, s.y}, kPainter_Speed);
            return;
        }
    }
    finger_.Up();  // every bone painted
}

// Carry the plug onto the socket and let go, then press Complete.
void Level_Bot::Step_Plugging() {
    Player_Control& player = *Orv::Player_Control;
    if (!finger_.Is_Down() && Press_Button_If_Shown("UI/Game_Screen/Complete_Button"))
        return;
    eng::Camera* camera = eng::Camera::Main(engine_);
    eng::Scene_Object* socket = Find_On_Layer(engine_, Plugin_Control::kSocket_Layer);
    if (!camera || !socket)
        return;
    if (!finger_.Is_Down()) {
        if (plugged_)
            return;  // plugged once; waiting for Complete
        Pick_Up_Least_Used<Plugin_Control>(Orv::Game_Control->Plugins_Root, plug_used_);
        return;
    }
    Plugin_Control* plug = player.Active_Plugin_Control.Get();
    if (!plug) {
        finger_.Up();
        return;
    }
    const eng::Vec3 offset = Zone_Offset(plug->Object(), plug->Plugin_Point.Get());
    const eng::Vec3 s = camera->World_To_Screen(socket->Position() - offset);
    const eng::Vec2 target{s.x, s.y};
    if (glm::length(target - finger_.Position()) < 1.0f) {
        finger_.Up();
        plugged_ = true;
        wait_ = 5;
        return;
    }
    finger_.Move_Towards(target, kPlug_Speed);
}

}  // namespace neon
