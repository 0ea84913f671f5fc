/*
 * Gives printable names to the advert enums and keeps a request's event parameters as an ordered
 * list of name and value pairs. Setting, removing and looking up scan that list from the front,
 * and since setting reuses an existing entry, a name occurs at most once.
 */
#include "engine/services/Ad_Request.h"

#include <algorithm>

namespace eng {

const char* Ad_Format_Name(Ad_Format format) {
    switch (format) {
        case Ad_Format::Interstitial: return "interstitial";
        case Ad_Format::Rewarded: return "rewarded";
        case Ad_Format::Banner: return "banner";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

const char* Ad_Progress_Name(Ad_Progress progress) {
    switch (progress) {
        case Ad_Progress::Opened: return "opened";
        case Ad_Progress::Completed: return "completed";
        case Ad_Progress::Closed: return "closed";
        case Ad_Progress::Failed: return "failed";
    }
    return "?";
}

void Ad_Request::Set_Parameter(const std::string& name, std::string value) {
    for (auto& p : parameters_)
        if (p.first == name) {
            p.second = std::move(value);
            return;
        }
    parameters_.emplace_back(name, std::move(value));
}

bool Ad_Request::Remove_Parameter(const std::string& name) {
    auto it =
        std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == name; });
    if (it == parameters_.end())
        return false;
    parameters_.erase(it);
    return true;
}

// The pointer refers into the vector, so adding or removing a parameter can invalidate it.
const std::string* Ad_Request::Parameter(const std::string& name) const {
    for (const auto& p : parameters_)
        if (p.first == name)
            return &p.second;
    return nullptr;
}

}  // namespace eng
