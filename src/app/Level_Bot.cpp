#include "app/Level_Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
#include "engine/platform/Logical_Screen.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Widget.h"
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
constexpr float kHot_Enough = 1.0f;      // a bone this warm is turning by itself
constexpr float kAngle_Tolerance = 0.5f; // degrees

bool Shown(const eng::Scene_Object* o) { return o && o->Active_In_Hierarchy(); }

float Bone_Z(const eng::Scene_Object* bone) { return bone ? bone->Local_Euler_Angles().z : 0.0f; }

// The first tool of type T below `root` that is shown and in use.
template <class T>
T* Tool_In_Use(const eng::Ref<eng::Scene_Object>& root) {
    const eng::Scene_Object* r = root.Get();
    if (!r) return nullptr;
    for (T* t : r->Get_Components_In_Children<T>(false))
        if (t->State == Unlockabe_Item::e_Item_State::In_Use) return t;
    return nullptr;
}

// The world offset from a tool's origin (what follows the finger) to its working zone.
eng::Vec3 Zone_Offset(const eng::Scene_Object& tool, const eng::Scene_Object* zone) {
    return zone ? zone->Position() - tool.Position() : eng::Vec3(0.0f);
}

eng::Scene_Object* Find_On_Layer(eng::Engine& engine, int layer) {
    struct Walk {
        static eng::Scene_Object* Find(eng::Scene_Object& o, int layer) {
            if (!o.Active_In_Hierarchy()) return nullptr;
            if (o.Layer == layer) return &o;
            for (size_t i = 0; i < o.Child_Count(); ++i)
                if (eng::Scene_Object* f = Find(*o.Child(i), layer)) return f;
            return nullptr;
        }
    };
    for (eng::Scene* scene : engine.Scenes().Scenes())
        for (eng::Scene_Object* root : scene->Root_Objects())
            if (eng::Scene_Object* f = Walk::Find(*root, layer)) return f;
    return nullptr;
}

}  // namespace

Level_Bot::Level_Bot(eng::Engine& engine, eng::Injected_Pointers& input, Options options)
    : engine_(engine), platform_(input), options_(options) {}

std::vector<Level_Bot::Level_Report> Level_Bot::Play(Game_App& app, eng::Headless_Platform& platform, float dt,
                                                     int levels, Options options) {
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
                return fail(e_Result::Timed_Out, "level " + std::to_string(level) + ": the next level did not start");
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
        if (level_end_stuck) r.Line += " (the level end did not finish)";
        reports.push_back(r);
        if (r.Result != e_Result::Completed) break;
    }
    return reports;
}

template <class T>
T* Level_Bot::Least_Used(const eng::Ref<eng::Scene_Object>& root) const {
    // Several painters and plugs lie on the bench at once: the one used least is tried next.
    const eng::Scene_Object* r = root.Get();
    if (!r) return nullptr;
    T* best = nullptr;
    for (T* t : r->Get_Components_In_Children<T>(false)) {
        if (t->State != Unlockabe_Item::e_Item_State::In_Use) continue;
        if (!best || (shop_ && shop_->Uses(t->Get_Item_Name()) < shop_->Uses(best->Get_Item_Name()))) best = t;
    }
    return best;
}

bool Level_Bot::Rewarded_Video_Ready() {
    return Orv::Monetization_Control && Orv::Monetization_Control->Is_Rewarded_Video_Available();
}

bool Level_Bot::Step_Level_End(int index) {
    ++level_end_frames_;
    UI_Control* ui = Orv::UI_Control;
    if (!ui || !Orv::Game_Control) return false;
    // Done once the index has advanced (and been saved) and no screen holds the next level back.
    const bool held = Shown(ui->Upgrade_Screen_Control ? &ui->Upgrade_Screen_Control->Object() : nullptr) ||
                      Shown(ui->Achievement_Show_Screen_Control ? &ui->Achievement_Show_Screen_Control->Object() : nullptr);
    if (Orv::Game_Control->Current_Level_Index > index && !held) return true;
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
            best_offer_wait_ = 60 * 60;  // a video that never pays out leaves the first offer to take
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
        if (Press_Button_If_Shown(button)) return false;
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
    std::snprintf(line, sizeof line, "level %d %s %s bends=%d coins=%d sold=%d%s%s painter=%s plug=%s frames=%d",
                  level_index, scene.c_str(), Result_Name(result_), bends_, coins, sold_for_,
                  took_best_offer_ ? " best" : "", shopping_ ? " shop" : "",
                  painter_used_.empty() ? "-" : painter_used_.c_str(), plug_used_.empty() ? "-" : plug_used_.c_str(),
                  frames_ + level_end_frames_);
    return line;
}

bool Level_Bot::Screen_Point(const eng::Scene_Object& o, eng::Vec2& out) const {
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera) return false;
    const eng::Vec3 s = camera->World_To_Screen(o.Position());
    out = {s.x, s.y};
    return true;
}

void Level_Bot::Finger_Down(eng::Vec2 p) {
    platform_.Pointer_Down(p);
    finger_ = p;
    finger_down_ = true;
}

void Level_Bot::Finger_Move_Towards(eng::Vec2 target, float max_step) {
    eng::Vec2 d = target - finger_;
    const float len = glm::length(d);
    if (len < 0.5f) return;
    if (len > max_step) d *= max_step / len;
    platform_.Pointer_Drag(d);
    finger_ += d;
}

void Level_Bot::Finger_Up() {
    if (!finger_down_) return;
    platform_.Pointer_Up(finger_);
    finger_down_ = false;
}

// A tap on a UI button that is showing, through the same event path a finger takes.
bool Level_Bot::Press_Button_If_Shown(const char* path) {
    eng::Scene_Object* o = nullptr;
    for (eng::Scene* scene : engine_.Scenes().Scenes())
        if ((o = scene->Find(path))) break;
    if (!Shown(o)) return false;
    const auto* widget = o->Get_Component<eng::Widget>();
    if (!widget) return false;
    const eng::Vec2 c = widget->Screen_Rect().Center();
    platform_.Pointer_Down(c);
    platform_.Pointer_Up(c);
    wait_ = 15;  // the advance acts 0.1 s later
    return true;
}

void Level_Bot::Step() {
    if (result_ != e_Result::Playing) return;
    ++frames_;
    if (frames_ > options_.Max_Frames) {
        Finger_Up();
        result_ = e_Result::Timed_Out;
        return;
    }
    UI_Control* ui = Orv::UI_Control;
    if (ui && ui->Level_Failed_Screen_Control && Shown(&ui->Level_Failed_Screen_Control->Object())) {
        Finger_Up();
        result_ = e_Result::Failed;
        return;
    }
    if (ui && ui->Level_Completed_Screen_Control && Shown(&ui->Level_Completed_Screen_Control->Object())) {
        Finger_Up();
        result_ = e_Result::Completed;
        return;
    }
    Player_Control* player = Orv::Player_Control;
    if (!player || !Orv::Game_Control || !Orv::Game_Control->Playing) return;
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
    if (!finger_down_ && Press_Button_If_Shown("UI/Game_Screen/Next_Button")) return;
    Pipe_Control* pipe = player.Active_Pipe_Control.Get();
    ProceduralCylinder* guide = player.Active_Guide_Pipe.Get();
    ProceduralCylinder* tube = pipe ? pipe->Get_Component<ProceduralCylinder>() : nullptr;
    if (!tube || !guide) return;
    if (guide->Get_Guide_Complete_Ratio() > 0.99f) {
        // The heater lets go by itself; lift the finger too and wait for Next. Its one automatic
        // release per tube may have gone on an earlier, passing match: then the finger lets go.
        if (!player.Heater_Selected || !player.Auto_Release_Heater) Finger_Up();
        return;
    }
    if (!finger_down_) {
        Heater_Control* heater = Tool_In_Use<Heater_Control>(Orv::Game_Control->Heaters_Root);
        eng::Vec2 p;
        if (heater && Screen_Point(heater->Object(), p)) Finger_Down(p);
        return;
    }
    Heater_Control* heater = player.Active_Heater_Control.Get();
    if (!heater) {
        Finger_Up();
        return;
    }
    // The next bone that is off its angle and not yet warm enough to turn.
    const size_t n = std::min(tube->Bones.size(), guide->Bones.size());
    int target = -1;
    bool any_off = false;
    for (size_t i = 0; i < n; ++i) {
        const float off = std::fabs(eng::Delta_Degrees(Bone_Z(guide->Bones[i].Get()), Bone_Z(tube->Bones[i].Get())));
        if (off <= kAngle_Tolerance) continue;
        any_off = true;
        const float t = i < tube->Bone_Temperatures.size() ? tube->Bone_Temperatures[i] : 0.0f;
        if (t < kHot_Enough) {
            target = static_cast<int>(i);
            break;
        }
    }
    const eng::Vec3 offset = Zone_Offset(heater->Object(), heater->Heat_Point.Get());
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera) return;
    if (target >= 0) {
        const eng::Vec3 s = camera->World_To_Screen(tube->Get_Bone_Position(target) - offset);
        Finger_Move_Towards({s.x, s.y}, kHeater_Speed);
        return;
    }
    // Everything that is off is turning already: park the heater clear of the tube, where it is
    // farthest from every bone (a wide flame parked near a bent end would keep heating it).
    const eng::Vec3 base = tube->Get_Bone_Position(0);
    eng::Vec3 spot = base + eng::Vec3(6.0f, -3.0f, 0.0f);
    float clearest = -1.0f;
    for (const eng::Vec3 d : {eng::Vec3(6, -3, 0), eng::Vec3(-6, -3, 0), eng::Vec3(6, 3, 0), eng::Vec3(-6, 3, 0),
                              eng::Vec3(0, -6, 0), eng::Vec3(8, 0, 0), eng::Vec3(-8, 0, 0)}) {
        float nearest = 1e9f;
        for (size_t i = 0; i < tube->Bones.size(); ++i)
            nearest = std::min(nearest, glm::length(tube->Get_Bone_Position(static_cast<int>(i)) - (base + d)));
        if (nearest > clearest) {
            clearest = nearest;
            spot = base + d;
        }
    }
    const eng::Vec3 park = camera->World_To_Screen(spot - offset);
    Finger_Move_Towards({park.x, park.y}, kHeater_Speed);
    if (!any_off) Finger_Up();  // matched in angle but not yet in coverage: let go and wait
}

// Without automatic bending: warm the stretch whose bones are off by the most similar angle, then turn
// it by dragging around it. Every hot bone takes an equal share of the swept angle, so the best stretch
// is the one whose bones all want about the same turn (their median).
void Level_Bot::Step_Bending_By_Hand() {
    Player_Control& player = *Orv::Player_Control;
    if (!finger_down_ && task_ == e_Task::Idle && Press_Button_If_Shown("UI/Game_Screen/Next_Button")) return;
    Pipe_Control* pipe = player.Active_Pipe_Control.Get();
    ProceduralCylinder* guide = player.Active_Guide_Pipe.Get();
    ProceduralCylinder* tube = pipe ? pipe->Get_Component<ProceduralCylinder>() : nullptr;
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!tube || !guide || !camera) return;
    const size_t n = std::min(tube->Bones.size(), guide->Bones.size());
    auto error = [&](size_t i) {
        return eng::Delta_Degrees(Bone_Z(tube->Bones[i].Get()), Bone_Z(guide->Bones[i].Get()));
    };
    auto median_error = [&](const std::vector<size_t>& bones) {
        std::vector<float> e;
        for (size_t i : bones) e.push_back(error(i));
        std::sort(e.begin(), e.end());
        return e.empty() ? 0.0f : e[e.size() / 2];
    };
    switch (task_) {
        case e_Task::Idle: {
            if (guide->Get_Guide_Complete_Ratio() > 0.99f) return;
            Heater_Control* heater = Tool_In_Use<Heater_Control>(Orv::Game_Control->Heaters_Root);
            eng::Vec2 p;
            if (!heater || !heater->Heat_Point_Collider || !Screen_Point(heater->Object(), p)) return;
            // Where to warm: the zone heats every bone whose volume it overlaps. Candidate places are
            // on each bone and beside it (beside a bone the zone can reach that bone alone).
            const eng::Scene_Object* zone_object = heater->Heat_Point.Get();
            const eng::Mat4& m = zone_object ? zone_object->Local_To_World() : heater->Object().Local_To_World();
            const float scale = std::max({glm::length(eng::Vec3(m[0])), glm::length(eng::Vec3(m[1])), glm::length(eng::Vec3(m[2]))});
            std::vector<eng::Vec3> centres(n);
            std::vector<float> radii(n, 0.0f);
            for (size_t j = 0; j < n; ++j) {
                const eng::Scene_Object* bone = tube->Bones[j].Get();
                const auto* volume = bone ? bone->Get_Component<eng::Sphere_Collider>() : nullptr;
                centres[j] = volume ? bone->Transform_Point(volume->Center) : tube->Get_Bone_Position(static_cast<int>(j));
                radii[j] = volume ? volume->Radius : 0.0f;
            }
            const float zone_radius = heater->Regular_Heater_Radius * scale;
            float best_gain = 1.0f;  // degrees; less is not worth a bend
            target_bone_ = -1;
            for (size_t c = 0; c < n; ++c) {
                const eng::Vec3 along = c + 1 < n ? centres[c + 1] - centres[c] : centres[c] - centres[c > 0 ? c - 1 : c];
                eng::Vec3 side = glm::length(along) > 1e-4f ? glm::normalize(eng::Vec3(-along.y, along.x, 0.0f)) : eng::Vec3(1, 0, 0);
                for (float k : {0.0f, 0.5f, -0.5f, 0.8f, -0.8f, 0.95f, -0.95f}) {
                    const eng::Vec3 at = centres[c] + side * (k * (zone_radius + radii[c]));
                    std::vector<size_t> zone;
                    for (size_t j = 0; j < n; ++j)
                        if (glm::length(centres[j] - at) < zone_radius + radii[j] + reach_extra_) zone.push_back(j);
                    if (zone.empty()) continue;
                    const float turn = median_error(zone);
                    float gain = 0;
                    for (size_t j : zone) gain += std::fabs(error(j)) - std::fabs(error(j) - turn);
                    if (gain > best_gain) {
                        best_gain = gain;
                        target_bone_ = static_cast<int>(c);
                        warm_at_ = at;
                        expected_hot_ = zone.size();
                    }
                }
            }
            if (target_bone_ < 0) return;  // nothing left that a bend improves; snapping has done the rest
            Finger_Down(p);
            task_ = e_Task::Heating;
            sweep_ = 0;
            return;
        }
        case e_Task::Heating: {
            Heater_Control* heater = player.Active_Heater_Control.Get();
            if (!heater) {
                Finger_Up();
                task_ = e_Task::Idle;
                return;
            }
            if (sweep_ == 0) {
                // One jump straight onto the stretch, so nothing on the way warms up.
                const eng::Vec3 offset = Zone_Offset(heater->Object(), heater->Heat_Point.Get());
                const eng::Vec3 s3 = camera->World_To_Screen(warm_at_ - offset);
                const eng::Vec2 to{s3.x, s3.y};
                platform_.Pointer_Drag(to - finger_);
                finger_ = to;
            } else if (sweep_ >= 3) {  // warm for a couple of frames: hot, far from bursting
                Finger_Up();
                task_ = e_Task::Bending_By_Hand;
                sweep_ = 0;
                return;
            }
            ++sweep_;
            return;
        }
        case e_Task::Bending_By_Hand: {
            if (sweep_ == 0) {
                // Grab anywhere beside the tube; the turn is measured around the hot zone's centre.
                const eng::Vec3 c3 = camera->World_To_Screen(tube->Get_Bone_Position(target_bone_));
                const eng::Vec2 middle{eng::kScreen_Width / 2.0f, eng::kScreen_Height * 0.55f};
                eng::Vec2 d = middle - eng::Vec2(c3.x, c3.y);
                d = glm::length(d) > 1.0f ? glm::normalize(d) : eng::Vec2(1.0f, 0.0f);
                Finger_Down(eng::Vec2(c3.x, c3.y) + 250.0f * d);
                ++sweep_;
                return;
            }
            if (sweep_ == 1) {
                // The press took the hot bones; decide the turn they share.
                std::vector<size_t> hot;
                for (const Hot_Bones_Data& h : pipe->Hot_Bones) hot.push_back(static_cast<size_t>(h.Bone_Id));
                if (hot.empty()) {
                    Finger_Up();
                    task_ = e_Task::Idle;
                    return;
                }
                if (hot.size() > expected_hot_) {
                    // The zone reached further than foreseen: foresee more, let the glass cool, retry.
                    reach_extra_ += 0.15f;
                    Finger_Up();
                    task_ = e_Task::Idle;
                    wait_ = 40;
                    return;
                }
                turned_ = median_error(hot) * static_cast<float>(hot.size());  // total sweep to make
            }
            const float step = std::clamp(turned_, -10.0f, 10.0f);
            if (std::fabs(turned_) < 0.01f || sweep_ > 200) {
                Finger_Up();
                task_ = e_Task::Idle;
                wait_ = 3;
                return;
            }
            const eng::Vec2 centre = pipe->Bones_Center;
            const eng::Vec2 from = finger_ - centre;
            const float r = glm::radians(step);
            const eng::Vec2 to{from.x * std::cos(r) - from.y * std::sin(r), from.x * std::sin(r) + from.y * std::cos(r)};
            platform_.Pointer_Drag(to - from);
            finger_ = centre + to;
            turned_ -= step;
            ++sweep_;
            return;
        }
        default: task_ = e_Task::Idle; return;
    }
}

// Carry a painter over every unpainted bone of every tube until the painter drops by itself.
void Level_Bot::Step_Painting() {
    Player_Control& player = *Orv::Player_Control;
    if (!finger_down_ && Press_Button_If_Shown("UI/Game_Screen/Next_Button")) return;
    eng::Camera* camera = eng::Camera::Main(engine_);
    if (!camera) return;
    if (!finger_down_) {
        if (!player.Auto_Release_Painter) return;  // done; waiting for Next
        Painter_Control* painter = Least_Used<Painter_Control>(Orv::Game_Control->Painters_Root);
        eng::Vec2 p;
        if (painter && Screen_Point(painter->Object(), p)) {
            Finger_Down(p);
            painter_used_ = painter->Get_Item_Name();
        }
        return;
    }
    Painter_Control* painter = player.Active_Painter_Control.Get();
    if (!painter) {
        Finger_Up();
        return;
    }
    const eng::Vec3 offset = Zone_Offset(painter->Object(), painter->Paint_Point.Get());
    for (auto& ref : player.Pipe_Controls) {
        Pipe_Control* pipe = ref.Get();
        ProceduralCylinder* tube = pipe ? pipe->Get_Component<ProceduralCylinder>() : nullptr;
        if (!tube) continue;
        for (size_t i = 0; i < tube->Bones.size(); ++i) {
            if (i < tube->Bones_Painted.size() && tube->Bones_Painted[i]) continue;
            const eng::Vec3 s = camera->World_To_Screen(tube->Get_Bone_Position(static_cast<int>(i)) - offset);
            Finger_Move_Towards({s.x, s.y}, kPainter_Speed);
            return;
        }
    }
    Finger_Up();  // every bone painted
}

// Carry the plug onto the socket and let go, then press Complete.
void Level_Bot::Step_Plugging() {
    Player_Control& player = *Orv::Player_Control;
    if (!finger_down_ && Press_Button_If_Shown("UI/Game_Screen/Complete_Button")) return;
    eng::Camera* camera = eng::Camera::Main(engine_);
    eng::Scene_Object* socket = Find_On_Layer(engine_, Plugin_Control::kSocket_Layer);
    if (!camera || !socket) return;
    if (!finger_down_) {
        if (task_ == e_Task::Plugging) return;  // plugged once; waiting for Complete
        Plugin_Control* plug = Least_Used<Plugin_Control>(Orv::Game_Control->Plugins_Root);
        eng::Vec2 p;
        if (plug && Screen_Point(plug->Object(), p)) {
            Finger_Down(p);
            plug_used_ = plug->Get_Item_Name();
        }
        return;
    }
    Plugin_Control* plug = player.Active_Plugin_Control.Get();
    if (!plug) {
        Finger_Up();
        return;
    }
    const eng::Vec3 offset = Zone_Offset(plug->Object(), plug->Plugin_Point.Get());
    const eng::Vec3 s = camera->World_To_Screen(socket->Position() - offset);
    const eng::Vec2 target{s.x, s.y};
    if (glm::length(target - finger_) < 1.0f) {
        Finger_Up();
        task_ = e_Task::Plugging;
        wait_ = 5;
        return;
    }
    Finger_Move_Towards(target, kPlug_Speed);
}

}  // namespace neon
