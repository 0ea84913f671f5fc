// Audio_Clip_Library: the length in seconds of each named sound clip, as the backend or a test declares it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Engine_Log;

class Audio_Clip_Library {
public:
    // Length given to clips nobody declared, so players still stop by themselves.
    static constexpr float kDefault_Length = 1.0f;

    explicit Audio_Clip_Library(Engine_Log& log) : log_(log) {}

    // Declares or replaces a clip. Negative lengths count as 0.
    void Set_Length(const std::string& clip, float seconds);
    bool Has(std::string_view clip) const;
    // The clip's length; for an unknown clip kDefault_Length and, the first time, one warning line.
    float Length_Of(const std::string& clip);
    size_t Size() const { return lengths_.size(); }

private:
    Engine_Log& log_;
    std::unordered_map<std::string, float> lengths_;
    std::set<std::string> warned_;
};

}  // namespace eng
