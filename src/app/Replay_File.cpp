#include "app/Replay_File.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "app/Game_App.h"
#include "app/Sim_Options.h"
#include "app/Sim_Script.h"
#include "backends/headless/Headless_Platform.h"
#include "engine/services/Local_Advert_Service.h"
#include "engine/services/Log_Text.h"
#include "engine/services/Memory_Key_Value_Store.h"

namespace neon {

namespace {

constexpr size_t kMax_Line = 1 << 20;  // a frame line is a few hundred bytes; a huge one is not ours

// Thrown for a number a recording never holds: a fraction where a count belongs, a value past
// what its field can hold, a length of time that is endless or negative. Casting such a value
// would be undefined or wrap around, and the replay would play something else than was recorded.
struct Bad_Number {
    bool Not_A_Number = false;  // the field holds text, a list or the like
};

// `v` as a whole number in [low, high].
template <class T>
T Whole(const nlohmann::json& v, T low, T high) {
    static_assert(std::is_integral_v<T>);
    if (!v.is_number())
        throw Bad_Number{true};
    if constexpr (std::is_signed_v<T>) {
        if (v.is_number_unsigned()) {
            const uint64_t n = v.get<uint64_t>();
            if (n <= static_cast<uint64_t>(high) && static_cast<int64_t>(n) >= low)
                return static_cast<T>(n);
        } else if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            if (n >= low && n <= high)
                return static_cast<T>(n);
        }
    } else if (v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n >= low && n <= high)
            return static_cast<T>(n);
    }
    throw Bad_Number{};
}

template <class T>
T Whole(const nlohmann::json& v) {
    return Whole<T>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

// `v` as a float that is finite (a float field written by the recorder always is).
float Finite_Float(const nlohmann::json& v) {
    if (!v.is_number())
        throw Bad_Number{true};
    const double d = v.get<double>();
    if (!(std::fabs(d) <= FLT_MAX))
        throw Bad_Number{};
    return static_cast<float>(d);
}

bool Parse_Event(const nlohmann::json& j, eng::Pointer_Event& e) {
    if (!j.is_array() || j.size() != 6 || !j[0].is_string())
        return false;
    for (size_t i = 1; i < 6; ++i)
        if (!j[i].is_number())
            return false;
    if (!Parse_Pointer_Kind(j[0].get<std::string>(), e.Type))
        return false;
    try {
        e.Position = {Finite_Float(j[1]), Finite_Float(j[2])};
        e.Delta = {Finite_Float(j[3]), Finite_Float(j[4])};
        e.Pointer_Id = Whole<int>(j[5]);
    } catch (const Bad_Number&) {
        return false;
    }
    return true;
}

bool Strings(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
    if (!j.contains(key))
        return true;
    const nlohmann::json& list = j[key];
    if (!list.is_array())
        return false;
    for (const auto& s : list) {
        if (!s.is_string())
            return false;
        out.push_back(s.get<std::string>());
    }
    return true;
}

// Text field `key` into `out` (left as it is when absent), as written or from the hex form a
// recording uses for bytes that are not UTF-8; false when that hex is malformed.
bool Read_Text(const nlohmann::json& j, const std::string& key, std::string& out) {
    const auto hex = j.find(key + "_hex");
    if (hex == j.end()) {
        out = j.value(key, out);
        return true;
    }
    return Parse_Hex_Bytes(hex->get<std::string>(), out);
}

}  // namespace

bool Replay_File::Load(const std::string& path, Replay_File& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return error = "cannot read the recording " + path, false;
    out = Replay_File{};
    std::string line;
    int number = 0;
    bool have_header = false;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (line.empty())
            continue;
        if (line.size() > kMax_Line)
            return error = where + "line too long", false;
        if (out.Has_End)
            return error = where + "input after the closing line", false;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return error = where + "not a JSON object", false;
        try {
            if (!have_header) {
                if (!j.contains("neon_replay"))
                    return error = where + "not a Neon Workshop recording", false;
                if (j["neon_replay"] != 1)
                    return error = where + "a recording format this build does not read", false;
                out.Header.Build = j.at("build").get<std::string>();
                out.Header.Content = j.at("content").get<std::string>();
                // The runner's own bounds: -1 is "not set", as on its command line.
                out.Header.Seed = Whole<uint64_t>(j.at("seed"));
                out.Header.Start_Level =
                    Whole<int>(j.at("level"), -1, static_cast<int>(Sim_Options::kMax_Level));
                out.Header.Auto_Bend = Whole<int>(j.at("autobend"), -1, 1);
                out.Header.Customers = j.contains("customers") ? Whole<int>(j["customers"], -1, 1) : -1;
                out.Header.Ads = j.value("ads", std::string("watch"));
                out.Header.Advert_Cards = j.value("advert_cards", false);
                if (!Read_Text(j, "remote_config", out.Header.Remote_Config))
                    return error = where + "malformed hex text", false;
                have_header = true;
            } else if (j.contains("f")) {
                Frame f;
                f.Index = Whole<uint64_t>(j.at("f"));
                // A negative or endless step would run game time backwards or poison every
                // timer with infinity; no recorder writes one, so the file is damaged or forged.
                // (Read as a double first: a value beyond a float's range cannot be converted.)
                const double dt = j.at("dt").get<double>();
                f.Real_Time = j.at("rt").get<double>();
                if (!(dt >= 0 && dt <= std::numeric_limits<float>::max()) || !std::isfinite(f.Real_Time))
                    return error = where + "frame times must be finite and not negative", false;
                f.Dt = float(dt);
                if (j.contains("ev")) {
                    if (!j["ev"].is_array())
                        return error = where + "\"ev\" is not a list", false;
                    for (const auto& e : j["ev"]) {
                        eng::Pointer_Event ev;
                        if (!Parse_Event(e, ev))
                            return error = where + "a malformed pointer event", false;
                        f.Events.push_back(ev);
                    }
                }
                if (!Strings(j, "press", f.Presses) || !Strings(j, "key", f.Keys))
                    return error = where + "\"press\" and \"key\" are lists of texts", false;
                if (!out.Frames.empty() && f.Index <= out.Frames.back().Index)
                    return error = where + "frame numbers must rise", false;
                out.Frames.push_back(std::move(f));
            } else if (j.contains("read")) {
                Saved_Value v;
                v.Key = j.at("read").get<std::string>();
                if (j.contains("int"))
                    v.Value = Whole<int>(j["int"]);
                else if (j.contains("text") || j.contains("text_hex")) {
                    std::string text;
                    if (!Read_Text(j, "text", text))
                        return error = where + "malformed hex text", false;
                    v.Value = std::move(text);
                }
                out.Saved.push_back(std::move(v));
            } else if (j.contains("end")) {
                out.Has_End = true;
                out.End_Frames = Whole<uint64_t>(j["end"]);
                out.End_Hash = j.value("hash", std::string());
            } else {
                return error = where + "a line of unknown kind", false;
            }
        } catch (const nlohmann::json::exception&) {
            return error = where + "a field is missing or has the wrong type", false;
        } catch (const Bad_Number& bad) {
            return error = where + (bad.Not_A_Number ? "a field is missing or has the wrong type"
                                                     : "a number out of range"),
                   false;
        }
    }
    if (!have_header)
        return error = path + ": empty recording", false;
    return true;
}

bool Replay_File::Matches(const std::string& build, const std::string& content, std::string& error) const {
    if (Header.Build != build)
        return error = "it was recorded by build " + eng::Log_Text::Escaped(Header.Build) +
                       ", this is build " + build,
               false;
    if (Header.Content != content)
        return error = "it was recorded with content " + eng::Log_Text::Escaped(Header.Content) +
                       ", this content is " + content,
               false;
    return true;
}

bool Replay_File::Apply_To(Game_App_Config& config, const std::filesystem::path& scratch_dir,
                           std::string& error) const {
    config.Seed = Header.Seed;
    config.Start_Level = Header.Start_Level;
    config.Auto_Bend = Header.Auto_Bend;
    config.Customers = Header.Customers;
    config.Advert_Cards = Header.Advert_Cards;
    config.Save_Path = ":memory:";
    if (!eng::Parse_Ad_Policy(Header.Ads, config.Ads))
        return error = "unknown advert policy " + eng::Log_Text::Escaped(Header.Ads), false;
    config.Remote_Config_Path.clear();
    if (!Header.Remote_Config.empty()) {
        const std::filesystem::path file = scratch_dir / "neon-replay-remote-config.json";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << Header.Remote_Config) || !out.flush())
            return error = "cannot write the recorded remote settings to " + file.string(), false;
        config.Remote_Config_Path = file;
    }
    return true;
}

std::unique_ptr<eng::Key_Value_Store> Replay_File::Initial_Store() const {
    auto store = std::make_unique<eng::Memory_Key_Value_Store>();
    std::vector<eng::Key_Value_Store::Entry> entries;
    for (const Saved_Value& v : Saved)
        if (v.Value)
            entries.push_back({v.Key, *v.Value});
    if (!entries.empty())
        store->Save(entries);
    return store;
}

bool Replay_File::Play(Game_App& app, eng::Headless_Platform& platform, std::string& error) const {
    eng::Engine& engine = app.Get_Engine();
    for (const Frame& f : Frames) {
        if (engine.Get_Time().Frame != f.Index)
            return error = "the recording has frame " + std::to_string(f.Index) +
                           " where the game is at frame " + std::to_string(engine.Get_Time().Frame),
                   false;
        for (const std::string& path : f.Presses)
            if (!Sim_Script::Press_Button(engine, path, error))
                return error = "frame " + std::to_string(f.Index) + ": " + error, false;
        // Keys (pause, mute) change how the window presents the game, not the game: a paused
        // window ticks no frames, and those frames are not in the recording.
        platform.Set_Clock(f.Real_Time);
        for (const eng::Pointer_Event& e : f.Events) platform.Push(e);
        app.Tick(f.Dt);
    }
    return true;
}

}  // namespace neon
