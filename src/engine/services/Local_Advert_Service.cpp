/*
 * Runs full-screen adverts without a network: requests become reports through a queue that is
 * stepped once per Pump. Show records the request in the history, then drops it, queues a failure
 * or places it in active_. Pump opens a waiting advert, ends a running one by clock or by card,
 * and calls the receivers last. Initialize must come first, and a later Pump must reach the
 * start-up deadline, before an advert can be accepted. The banner lives outside this queue and
 * sends no reports.
 */
#include "engine/services/Local_Advert_Service.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Advert_Card.h"
#include "engine/services/Analytics_Sink.h"

namespace eng {

const char* Ad_Policy_Name(Ad_Policy policy) {
    switch (policy) {
        case Ad_Policy::Watch: return "watch";
        case Ad_Policy::Close: return "close";
        case Ad_Policy::Fail: return "fail";
        case Ad_Policy::None: return "none";
    }
    return "?";
}

bool Parse_Ad_Policy(const std::string& text, Ad_Policy& out) {
    // Compares against the names Ad_Policy_Name returns, so both directions share one spelling.
    // The match is exact, case included, and `out` keeps its value when nothing matches.
    for (Ad_Policy p : {Ad_Policy::Watch, Ad_Policy::Close, Ad_Policy::Fail, Ad_Policy::None})
        if (text == Ad_Policy_Name(p))
            return out = p, true;
    return false;
}

// The first entry wins when a key occurs twice. The pointer leads into this history entry, so it
// dies when Show pops the entry.
const std::string* Local_Advert_Service::Shown::Parameter(const std::string& key) const {
    for (const auto& p : Parameters)
        if (p.first == key)
            return &p.second;
    return nullptr;
}

// The seed is read from settings_, not from the moved parameter, which relies on settings_ being
// declared before random_.
Local_Advert_Service::Local_Advert_Service(Engine& engine, Local_Advert_Settings settings)
    : engine_(engine), settings_(std::move(settings)), random_(settings_.Seed) {}

Local_Advert_Service::~Local_Advert_Service() = default;

double Local_Advert_Service::Now() const { return engine_.Get_Time().Real_Time; }

void Local_Advert_Service::Initialize(std::function<void()> on_ready) {
    // A repeated call during start-up replaces the callback but leaves the first deadline in
    // place.
    on_ready_ = std::move(on_ready);
    if (init_requested_)
        return;
    init_requested_ = true;
    ready_at_ = Now() + settings_.Start_Up_Delay;
}

void Local_Advert_Service::Become_Ready() {
    initialized_ = true;
    remote_.Clear();
    if (!settings_.Remote_Config_Path.empty()) {
        std::string problem;
        // An unreadable file costs a warning, not the start-up: the overrides below are still
        // applied.
        if (!remote_.Load_File(settings_.Remote_Config_Path, problem))
            engine_.Log().Warning("Remote config: " + problem);
    }
    for (const auto& [name, text] : settings_.Remote_Overrides) remote_.Set(name, text);
    loaded_at_[0] = loaded_at_[1] = Now();
    engine_.Log().Info(std::string("Adverts ready (local, policy ") + Ad_Policy_Name(settings_.Policy) + ")");
}

bool Local_Advert_Service::Is_Available(Ad_Format format) const {
    if (!initialized_ || settings_.Policy == Ad_Policy::Fail || settings_.Policy == Ad_Policy::None)
        return false;
    if (format == Ad_Format::Banner)
        return true;
    // The two formats share the screen but not the load time: a running interstitial blocks a
    // rewarded video too, while reloading one leaves the other available.
    return active_.empty() && Now() >= loaded_at_[Slot(format)];
}

// Returns a non-zero id even for a refused show, so the caller can match it to the history. The
// receiver is not called from here, which lets a caller store the id before its first report
// arrives.
uint64_t Local_Advert_Service::Show(Ad_Format format, const Ad_Request& request, int level) {
    const uint64_t id = ++next_id_;
    Shown shown;
    shown.Id = id;
    shown.Format = format;
    shown.Placement = request.Placement;
    shown.Request_Level = request.Level;
    shown.Level = level;
    shown.Parameters = request.Parameters();
    // Makes room before adding: at 1000 entries the oldest goes, and its outcome can no longer be
    // looked up.
    if (history_.size() == kKept)
        history_.pop_front();
    history_.push_back(std::move(shown));

    Active a;
    a.Id = id;
    a.Format = format;
    a.Request = request;
    // Tested before Is_Available, which is also false for None and would turn a silent drop into a
    // Failed report.
    if (settings_.Policy == Ad_Policy::None || format == Ad_Format::Banner) {
        engine_.Log().Info(std::string("Advert: no ") + Ad_Format_Name(format) + " advert on offer (" +
                           request.Placement + ")");
        Note_Outcome(id, "dropped");
        return id;
    }
    if (!Is_Available(format)) {
        // Not ready, nothing loaded, or another advert on screen: the show fails to load.
        engine_.Log().Info(std::string("Advert: ") + Ad_Format_Name(format) + " failed to load (" +
                           request.Placement + ")");
        // The report waits for the next Pump, whereas the analytics event and the outcome are
        // recorded at once.
        pending_.emplace_back(request.On_Report, Report_For(a, Ad_Progress::Failed));
        Provider_Event(request, format, Ad_Progress::Failed);
        Note_Outcome(id, "failed");
        return id;
    }
    active_.push_back(std::move(a));
    return id;
}

void Local_Advert_Service::Show_Banner() {
    if (banner_shown_)
        return;
    if (!initialized_ || settings_.Policy == Ad_Policy::None || settings_.Policy == Ad_Policy::Fail) {
        engine_.Log().Info("Advert: no banner on offer");
        return;
    }
    // Records that the banner is on even when no prefab is configured and there is nothing to
    // draw.
    banner_shown_ = true;
    if (settings_.Banner_Prefab.empty())
        return;
    try {
        banner_ = &engine_.Loader().Instantiate_Prefab(settings_.Banner_Prefab, nullptr);
    } catch (const Load_Error& e) {
        engine_.Log().Error(std::string("Advert: cannot show the banner: ") + e.what());
    }
}

void Local_Advert_Service::Hide_Banner() {
    banner_shown_ = false;
    if (Scene_Object* b = banner_.Get())
        engine_.Destroy(*b);
    banner_ = nullptr;
}

Advert_Card* Local_Advert_Service::Card() const {
    return active_.empty() ? nullptr : active_.front().Card.Get();
}

Ad_Report Local_Advert_Service::Report_For(const Active& a, Ad_Progress progress) const {
    Ad_Report r;
    r.Show_Id = a.Id;
    r.Format = a.Format;
    r.Progress = progress;
    r.Ad_Unit_Id = std::string("local-") + Ad_Format_Name(a.Format);
    r.Placement = a.Request.Placement;
    // The reward travels with the Completed report of a rewarded video; other reports keep the
    // default reward fields.
    if (a.Format == Ad_Format::Rewarded && progress == Ad_Progress::Completed) {
        r.Reward_Amount = 1;
        r.Reward_Type = "reward";
    }
    return r;
}

void Local_Advert_Service::Note_Outcome(uint64_t id, const char* outcome) {
    // Searches from the newest entry, since a show that is ending is normally near the back. An id
    // already pushed out of the history is ignored.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (it->Id == id) {
            it->Outcome = outcome;
            return;
        }
}

void Local_Advert_Service::Provider_Event(const Ad_Request& request, Ad_Format format, Ad_Progress progress) {
    if (!request.Analytics_Events)
        return;
    Analytics_Event e;
    e.Time = Now();
    e.Channel = "provider";
    e.Name = std::string("ad_") + Ad_Progress_Name(progress);
    e.Parameters = {{"format", Ad_Format_Name(format)},
                    {"placement", request.Placement},
                    {"level", std::to_string(request.Level)}};
    // Appended after the three fixed fields without a duplicate check, so a request parameter
    // called "level" would appear beside the fixed one.
    for (const auto& p : request.Parameters()) e.Parameters.push_back(p);
    engine_.Analytics().Record(e);
}

void Local_Advert_Service::Open(Active& a, double now, std::vector<Due>& due) {
    a.Opened = true;
    const double length =
        a.Format == Ad_Format::Rewarded ? settings_.Rewarded_Seconds : settings_.Interstitial_Seconds;
    if (!settings_.Card_Prefab.empty()) {
        try {
            Scene_Object& card_object = engine_.Loader().Instantiate_Prefab(settings_.Card_Prefab, nullptr);
            Advert_Card* card = card_object.Get_Component<Advert_Card>();
            if (!card) {
                // The object exists by now, so it is destroyed before the throw. The handler below
                // then treats a prefab without the component like one that cannot be loaded.
                engine_.Destroy(card_object);
                throw Load_Error("the card prefab " + settings_.Card_Prefab + " has no Advert_Card");
            }
            card->Countdown = static_cast<float>(length);
            card->Rewarded = a.Format == Ad_Format::Rewarded;
            a.Card = card;
            a.Carded = true;
        } catch (const Load_Error& e) {
            engine_.Log().Error(std::string("Advert: cannot show the card: ") + e.what());
            // Returning here skips the Opened report, so the receiver hears Failed alone.
            Finish(a, Ad_Progress::Failed, now, due);
            return;
        }
    } else if (settings_.Policy == Ad_Policy::Close) {
        // The simulated player gives up somewhere in the first part of the advert.
        a.End = Ad_Progress::Closed;
        // With the default 5 second rewarded video, this ends about 1.0 to 3.5 seconds after
        // opening.
        a.End_At = now + length * random_.Range(0.2f, 0.7f);
    } else {
        a.End = Ad_Progress::Completed;
        // With the default 5 seconds, this ends about 4 to 6 seconds after opening.
        a.End_At = now + length * random_.Range(0.8f, 1.2f);
    }
    due.emplace_back(a.Request.On_Report, Report_For(a, Ad_Progress::Opened));
    Provider_Event(a.Request, a.Format, Ad_Progress::Opened);
}

// Returns true once the card is over, and writes `end` in that case alone.
bool Local_Advert_Service::Step_Card(Active& a, Ad_Progress& end) {
    Advert_Card* card = a.Card.Get();
    if (!card) {
        // Taken down with its scene: the player saw it to the end or not.
        end = a.Card_Done ? Ad_Progress::Completed : Ad_Progress::Closed;
        return true;
    }
    // Remembered on each pass because a card destroyed from outside can no longer be asked; the
    // branch above then decides from the last value seen.
    a.Card_Done = card->Countdown_Done();
    if (!card->Closed())
        return false;
    end = a.Card_Done ? Ad_Progress::Completed : Ad_Progress::Closed;
    engine_.Destroy(card->Object());
    return true;
}

// Common ending for played, closed and failed adverts. The reload starts here for this format
// alone: with 1 second, an interstitial ending at 10.0 blocks the next interstitial until 11.0.
void Local_Advert_Service::Finish(Active& a, Ad_Progress end, double now, std::vector<Due>& due) {
    due.emplace_back(a.Request.On_Report, Report_For(a, end));
    Provider_Event(a.Request, a.Format, end);
    Note_Outcome(a.Id, Ad_Progress_Name(end));
    loaded_at_[Slot(a.Format)] = now + settings_.Reload_Seconds;
    // Zero is free as a mark because Show counts from 1. Erasing here would break the loop in Pump
    // that still walks active_.
    a.Id = 0;  // removed after the pass
}

void Local_Advert_Service::Pump(const Time& time) {
    const double now = time.Real_Time;
    std::vector<Due> due;
    // Takes the waiting reports first, so they precede those made in this pass. Failures queued by
    // a receiver land in the emptied pending_ and wait for the next Pump instead of growing `due`
    // while it is being walked.
    due.swap(pending_);
    if (init_requested_ && !initialized_ && now >= ready_at_) {
        Become_Ready();
        if (on_ready_) {
            // Moved out and cleared so it runs once. Wrapping it as a report with no content puts
            // it in the same queue, behind older reports.
            auto ready = std::move(on_ready_);
            on_ready_ = nullptr;
            due.emplace_back([ready](const Ad_Report&) { ready(); }, Ad_Report{});
        }
    }
    for (Active& a : active_) {
        if (!a.Opened) {
            Open(a, now, due);
            // An advert opened in this pass is first checked for its end in the next one, so
            // Opened and the ending arrive in separate Pumps.
            continue;
        }
        Ad_Progress end = a.End;
        // A card overwrites `end` with the player's result; a simulated advert keeps the ending
        // chosen in Open.
        if (a.Carded ? Step_Card(a, end) : now >= a.End_At)
            Finish(a, end, now, due);
    }
    // Must precede the callbacks: a receiver calling Show would otherwise find the finished advert
    // still occupying active_.
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](const Active& a) { return a.Id == 0; }),
                  active_.end());
    // Delivered after the bookkeeping: a receiver may ask for the next advert at once.
    for (auto& [callback, report] : due)
        if (callback)
            callback(report);
}

}  // namespace eng
