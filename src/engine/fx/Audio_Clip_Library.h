// Audio_Clip_Library: every named sound clip — its exact length for the engine, and its samples, made on demand, for a backend.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Engine_Log;

// One mono clip of 16-bit samples.
struct Audio_Clip_Samples {
    int Sample_Rate = 44100;
    std::vector<int16_t> Samples;
};

// Lengths are what the engine needs (a non-looping player stops after its clip's length on every
// backend, headless included), so they are known as soon as a clip is declared; the samples only a
// sounding backend needs, so they are made the first time one asks and then kept.
class Audio_Clip_Library {
public:
    // Length given to clips nobody declared, so players still stop by themselves.
    static constexpr float kDefault_Length = 1.0f;
    using Maker = std::function<Audio_Clip_Samples()>;

    explicit Audio_Clip_Library(Engine_Log& log) : log_(log) {}

    // Declares or replaces a clip of `seconds` whose samples `make` returns (it is called at most
    // once, by Samples_Of). Negative lengths count as 0.
    void Declare(const std::string& clip, float seconds, Maker make);
    // Declares or replaces a clip's length alone (a clip without samples: silent everywhere).
    void Set_Length(const std::string& clip, float seconds);
    bool Has(std::string_view clip) const;
    // The clip's length; for an unknown clip kDefault_Length and, the first time, one warning line.
    float Length_Of(const std::string& clip);
    // The clip's samples, made now if this is the first call; null for an unknown clip or one
    // declared without samples. The pointer stays valid until the clip is declared again.
    const Audio_Clip_Samples* Samples_Of(const std::string& clip);
    // Every declared clip, in declaration order.
    const std::vector<std::string>& Names() const { return names_; }
    // Changes with every declaration, so a backend can tell when to look for new clips.
    uint64_t Version() const { return version_; }
    size_t Size() const { return clips_.size(); }

private:
    struct Clip {
        float Seconds = 0;
        Maker Make;
        std::unique_ptr<Audio_Clip_Samples> Made;
    };
    Clip& Entry(const std::string& clip);

    Engine_Log& log_;
    std::unordered_map<std::string, Clip> clips_;
    std::vector<std::string> names_;
    std::set<std::string> warned_;
    uint64_t version_ = 0;
};

}  // namespace eng
