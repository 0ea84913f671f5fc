// Ad_Request: a reusable show-advert request — placement, level, named event parameters and its report callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class Ad_Format { Interstitial, Rewarded, Banner };

// What happened to one shown advert. Opened comes first, when the advert appears; then exactly one
// of Completed (played to its end: a rewarded advert has earned its reward), Closed (closed before
// its end) or Failed (could not load or show; Failed is never preceded by Opened).
enum class Ad_Progress { Opened, Completed, Closed, Failed };

const char* Ad_Format_Name(Ad_Format format);        // "interstitial", "rewarded", "banner"
const char* Ad_Progress_Name(Ad_Progress progress);  // "opened", "completed", "closed", "failed"

// One report about one show, delivered on the main thread at a frame boundary.
struct Ad_Report {
    uint64_t Show_Id = 0;  // as returned by Advert_Service::Show
    Ad_Format Format = Ad_Format::Interstitial;
    Ad_Progress Progress = Ad_Progress::Opened;
    std::string Ad_Unit_Id;  // the provider's unit that served the show
    std::string Placement;
    int Reward_Amount = 0;  // Completed rewarded adverts only
    std::string Reward_Type;
};

class Ad_Request {
public:
    using Report_Callback = std::function<void(const Ad_Report&)>;

    std::string Placement;
    int Level = 0;
    bool Analytics_Events = false;  // the provider reports its own ad events for shows of this request
    // Receives every report about shows made with this request (copied into each show).
    Report_Callback On_Report;

    // Sets `name` to `value`; a name set before keeps its place and takes the new value.
    void Set_Parameter(const std::string& name, std::string value);
    // Removes `name`; false if it was not set.
    bool Remove_Parameter(const std::string& name);
    void Clear_Parameters() { parameters_.clear(); }
    // The value of `name`, or null.
    const std::string* Parameter(const std::string& name) const;
    // Every parameter in the order first set.
    const std::vector<std::pair<std::string, std::string>>& Parameters() const { return parameters_; }

private:
    std::vector<std::pair<std::string, std::string>> parameters_;
};

}  // namespace eng
