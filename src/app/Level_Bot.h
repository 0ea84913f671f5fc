// Level_Bot: plays the current level through the pointer, as a player would — heater along the tube,
// Next, painter over every tube, plug onto the socket, Complete — one frame at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Bot_Finger.h"
#include "app/Hand_Bender.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Engine;
class Headless_Platform;
class Injected_Pointers;
class Scene_Object;
}  // namespace eng

namespace neon {

class Game_App;
class Shop_Bot;

class Level_Bot {
public:
    enum class e_Result { Playing, Completed, Failed, Timed_Out };

    struct Options {
        // With automatic bending off the bot heats a stretch of the tube with the heater and
        // then bends it by dragging around the hot zone.
        bool Auto_Bend = true;
        int Max_Frames = 20000;  // per level
        // Every this many levels the bot asks for the best offer when a rewarded video is ready
        // (0: never); otherwise, and when no video pays out, it takes the offer as it stands.
        int Best_Offer_Every = 3;
        // Every this many levels the bot sells through the auction's shop button and shops: it
        // buys what it can afford and puts new tools to use (0: it shops only in a store menu an
        // unlock opened). Videos for items are watched when one is ready.
        int Shop_Every = 3;
        // Off: the bot never spends coins (it claims free items and watches for video items only).
        bool Buy_Items = true;
    };

    // `input` takes the bot's pointer events; they reach the game at its next input phase.
    Level_Bot(eng::Engine& engine, eng::Injected_Pointers& input, Options options);

    struct Level_Report {
        e_Result Result = e_Result::Playing;
        std::string Line;
        std::string Painter, Plug;  // the tools the bot used in the level ("" if none)
    };
    // Plays `levels` levels one after another from the level the game starts at, ticking `app`
    // at `dt`: each is crafted, sold at the auction, and finished once the game has advanced and
    // saved its level index. Stops early when a level does not complete, its level end never
    // finishes or the next level never starts.
    static std::vector<Level_Report> Play(Game_App& app, eng::Headless_Platform& platform, float dt,
                                          int levels, Options options);
    // The same on any platform: `frame` runs one frame of `dt` game seconds (input, tick, drawing).
    // A frame that does not tick (a closed window) lets the waits run out, so play ends soon.
    static std::vector<Level_Report> Play(Game_App& app, eng::Injected_Pointers& input,
                                          const std::function<void()>& frame, float dt, int levels,
                                          Options options);

    // Call once per frame before the engine ticks: queues this frame's pointer events.
    void Step();
    // After a completed level, once per frame instead of Step: sells the sign at the auction
    // and answers the screens that follow. True once the level index has moved past `index`.
    bool Step_Level_End(int index);
    // Coins the auction paid for the sign (0 until the sale), and whether it was the best offer.
    int Sold_For() const { return sold_for_; }
    bool Took_Best_Offer() const { return took_best_offer_; }
    e_Result Result() const { return result_; }
    int Frames() const { return frames_; }
    int Bends() const { return bends_; }
    // One line for the level: scene, result, bends, coins, frames.
    std::string Report(int level_index, const std::string& scene, int coins) const;
    // Whether a rewarded video could be shown now.
    static bool Rewarded_Video_Ready();
    static const char* Result_Name(e_Result r);

    Level_Bot(const Level_Bot&) = delete;  // the hand bender holds on to this bot's finger
    Level_Bot& operator=(const Level_Bot&) = delete;

private:
    // The in-use tool below `root` the run has used least (the first of them on a tie).
    template <class T>
    T* Least_Used(const eng::Ref<eng::Scene_Object>& root) const;
    // Presses on the least used tool below `root`, where it shows on the screen, and notes its name in
    // `used`.
    template <class T>
    void Pick_Up_Least_Used(const eng::Ref<eng::Scene_Object>& root, std::string& used);
    void Step_Bending();
    void Step_Bending_By_Hand();
    void Step_Painting();
    void Step_Plugging();
    // A tap on a UI button that is showing, through the same event path a finger takes.
    bool Press_Button_If_Shown(const char* path);

    eng::Engine& engine_;
    Options options_;
    Bot_Finger finger_;
    Hand_Bender hand_;
    e_Result result_ = e_Result::Playing;
    bool plugged_ = false;  // the plug went onto the socket once
    int frames_ = 0;
    int bends_ = 0;
    int wait_ = 0;  // frames to wait before the next action
    int level_end_frames_ = 0;
    Shop_Bot* shop_ = nullptr;  // the run's hands for unlocks and the shop; null: pass them over
    bool shopping_ = false;     // this level end visits the shop
    std::string painter_used_, plug_used_;
    int best_offer_wait_ = -1;  // frames left for the best-offer video to pay out; -1 not asked
    int sold_for_ = 0;
    bool took_best_offer_ = false;
};

}  // namespace neon
