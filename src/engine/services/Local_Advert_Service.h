// Local_Advert_Service: the advertising provider that never leaves the machine — simulated by a policy, or shown as a card.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/services/Advert_Service.h"
#include "engine/services/Random.h"

namespace eng {

class Engine;
class Scene_Object;
class Advert_Card;

// What the simulated player does with every full-screen advert.
enum class Ad_Policy {
    Watch,  // plays it to the end (a rewarded video pays)
    Close,  // closes it early (nothing is paid)
    Fail,   // nothing ever loads: every show fails to load
    None,   // nothing is on offer: a show is dropped without a report, and no banner shows
};
const char* Ad_Policy_Name(Ad_Policy policy);
bool Parse_Ad_Policy(const std::string& text, Ad_Policy& out);

struct Local_Advert_Settings {
    Ad_Policy Policy = Ad_Policy::Watch;
    double Start_Up_Delay = 1.0;          // real seconds from Initialize until ready
    float Interstitial_Interval = 30.0f;  // the provider's minimum time between interstitials
    double Interstitial_Seconds = 3.0;    // how long an interstitial plays (a card: its countdown)
    double Rewarded_Seconds = 5.0;        // how long a rewarded video plays (a card: its countdown)
    double Reload_Seconds = 1.0;          // after a show ends, until the next advert of its format is loaded
    uint64_t Seed = 1;                    // the simulated lengths are drawn from this seed alone
    std::filesystem::path Remote_Config_Path;  // read when start-up completes; empty: none
    // Values that win over the file's (set from a command line).
    std::vector<std::pair<std::string, std::string>> Remote_Overrides;
    // Non-empty: each full-screen advert is this prefab (with an Advert_Card), and the player
    // decides its end instead of the policy. The card must carry an Advert_Card component.
    std::string Card_Prefab;
    // Non-empty: the banner is this prefab, shown while the banner is on.
    std::string Banner_Prefab;
};

class Local_Advert_Service final : public Advert_Service {
public:
    Local_Advert_Service(Engine& engine, Local_Advert_Settings settings = {});
    ~Local_Advert_Service() override;

    void Initialize(std::function<void()> on_ready) override;
    bool Is_Initialized() const override { return initialized_; }
    bool Is_Available(Ad_Format format) const override;
    uint64_t Show(Ad_Format format, const Ad_Request& request, int level) override;
    void Show_Banner() override;
    void Hide_Banner() override;
    bool Is_Banner_Shown() const override { return banner_shown_; }
    float Interstitial_Interval() const override { return settings_.Interstitial_Interval; }
    const Remote_Values& Remote() const override { return remote_; }
    void Pump(const Time& time) override;

    const Local_Advert_Settings& Settings() const { return settings_; }
    void Set_Policy(Ad_Policy policy) { settings_.Policy = policy; }

    // One show as it was asked for, and how it ended so far ("pending", "completed", "closed",
    // "failed", or "dropped" when nothing was on offer). The most recent kKept shows are kept.
    struct Shown {
        uint64_t Id = 0;
        Ad_Format Format = Ad_Format::Interstitial;
        std::string Placement;
        int Request_Level = 0;  // the request's level
        int Level = 0;          // the show's level argument
        std::vector<std::pair<std::string, std::string>> Parameters;
        std::string Outcome = "pending";
        const std::string* Parameter(const std::string& key) const;
    };
    static constexpr size_t kKept = 1000;
    const std::deque<Shown>& History() const { return history_; }
    // The full-screen advert on screen now (0: none).
    uint64_t Showing() const { return active_.empty() ? 0 : active_.front().Id; }
    // The card of the advert on screen (card mode only), or null.
    Advert_Card* Card() const;

private:
    struct Active {
        uint64_t Id = 0;
        Ad_Format Format = Ad_Format::Interstitial;
        Ad_Request Request;
        bool Opened = false;
        double End_At = 0;  // simulated: when it ends
        Ad_Progress End = Ad_Progress::Completed;
        bool Carded = false;  // shown as a card: the player ends it
        Ref<Advert_Card> Card;
        bool Card_Done = false;  // the card's countdown had ended when last seen
    };
    using Due = std::pair<Ad_Request::Report_Callback, Ad_Report>;

    void Become_Ready();
    void Open(Active& a, double now, std::vector<Due>& due);
    bool Step_Card(Active& a, Ad_Progress& end);
    void Finish(Active& a, Ad_Progress end, double now, std::vector<Due>& due);
    Ad_Report Report_For(const Active& a, Ad_Progress progress) const;
    void Note_Outcome(uint64_t id, const char* outcome);
    void Provider_Event(const Ad_Request& request, Ad_Format format, Ad_Progress progress);
    double Now() const;
    int Slot(Ad_Format format) const { return format == Ad_Format::Rewarded ? 1 : 0; }

    Engine& engine_;
    Local_Advert_Settings settings_;
    Random random_;
    Remote_Values remote_;
    std::function<void()> on_ready_;
    bool init_requested_ = false;
    bool initialized_ = false;
    double ready_at_ = 0;
    double loaded_at_[2] = {0, 0};  // when the next interstitial / rewarded advert is loaded
    uint64_t next_id_ = 0;
    std::vector<Active> active_;  // at most one full-screen advert at a time
    std::vector<Due> pending_;    // reports made outside Pump, delivered by the next one
    std::deque<Shown> history_;
    bool banner_shown_ = false;
    Ref<Scene_Object> banner_;
};

}  // namespace eng
