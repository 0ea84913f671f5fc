// Analytics_Sink: where analytics events go — an interface, and the in-memory recorder tests read.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// One event of one analytics channel. Channels: "event" (named events with parameters),
// "progression", "design" and "ad" (the analytics SDK's kinds), "provider" (an advertising
// provider's own ad events). Parameters keep the order they were given in.
struct Analytics_Event {
    double Time = 0;  // seconds of real time since start
    std::string Channel;
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Parameters;

    // The value of parameter `key`, or null.
    const std::string* Parameter(const std::string& key) const {
        for (const auto& p : Parameters)
            if (p.first == key)
                return &p.second;
        return nullptr;
    }
};

class Analytics_Sink {
public:
    virtual ~Analytics_Sink() = default;
    // Called once before the first event (the analytics SDK's initialisation).
    virtual void Initialize() {}
    // Takes one event at once; nothing is batched or filtered here.
    virtual void Record(const Analytics_Event& event) = 0;
};

// Keeps the most recent events in memory (at most `capacity`; older ones are dropped so a long
// run cannot grow without bound).
class Analytics_Recorder final : public Analytics_Sink {
public:
    explicit Analytics_Recorder(size_t capacity = 100000) : capacity_(capacity) {}
    void Record(const Analytics_Event& event) override {
        if (capacity_ == 0)
            return;
        if (events_.size() == capacity_)
            events_.pop_front();
        events_.push_back(event);
    }
    const std::deque<Analytics_Event>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    size_t capacity_;
    std::deque<Analytics_Event> events_;
};

}  // namespace eng
