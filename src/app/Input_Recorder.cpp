/*
 * Turns a running game's input into JSON lines by standing between the engine and what it reads.
 * One wrapper passes on each platform poll and has a frame line written; the other passes on store
 * calls and has a key's value written at its first read, unless the run has already saved that
 * key. Both call back into the recorder, so it must outlive them. Open has to come before play,
 * because frames and reads met while the file is closed are not written, and frames also wait for
 * Attach. Presses and keys queue up until the next frame line takes them.
 */
#include "app/Input_Recorder.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "app/Build_Info.h"
#include "engine/platform/Platform_Relay.h"
#include "engine/scene/Engine.h"
#include "engine/services/Local_Advert_Service.h"

namespace neon {

namespace {
// One table serves both directions, so the word written for a kind is the word that parses back to
// it.
constexpr std::pair<eng::Pointer_Event::Kind, const char*> kPointer_Kinds[] = {
    {eng::Pointer_Event::Kind::Down, "down"},
    {eng::Pointer_Event::Kind::Drag, "drag"},
    {eng::Pointer_Event::Kind::Up, "up"},
};
}  // namespace

const char* Pointer_Kind_Name(eng::Pointer_Event::Kind kind) {
    for (const auto& [k, name] : kPointer_Kinds)
        if (k == kind)
            return name;
    return "?";
}

bool Is_Json_Text(const std::string& text) {
    // Building the json value does not check the bytes; dump() does, so its text is thrown away
    // and only whether it throws matters.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {  // bytes that are not UTF-8
        return false;
    }
}

std::string Hex_Bytes(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (const char c : bytes) {
        // A plain char may be negative, and shifting it would index outside kDigits. As unsigned,
        // the byte 0xE9 gives 14 and 9, written "e9".
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

bool Parse_Hex_Bytes(const std::string& hex, std::string& bytes) {
    const auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    // An odd length leaves `bytes` untouched, while a bad digit found later leaves the part
    // decoded so far: `bytes` is meaningful only when this returns true. Empty input is valid and
    // gives no bytes.
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // "e9" gives 14 * 16 + 9 = 233, the byte that Hex_Bytes started from.
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

namespace {
// `text` under `key`, or as hex under `key` + "_hex" when JSON cannot hold it.
void Put_Text(nlohmann::json& j, const std::string& key, const std::string& text) {
    if (Is_Json_Text(text))
        j[key] = text;
    else
        j[key + "_hex"] = Hex_Bytes(text);
}
}  // namespace

// `out` is set only on a match; the words are case-sensitive.
bool Parse_Pointer_Kind(const std::string& text, eng::Pointer_Event::Kind& out) {
    for (const auto& [k, name] : kPointer_Kinds)
        if (text == name)
            return out = k, true;
    return false;
}

// Forwards to the real platform and uses the engine's poll as the signal that a frame has begun,
// so a frame without events still gets its line.
class Input_Recorder::Platform_Tap final : public eng::Platform_Relay {
public:
    Platform_Tap(Input_Recorder& owner, eng::Platform& inner) : Platform_Relay(inner), owner_(owner) {}
    void Poll_Input(std::vector<eng::Pointer_Event>& out) override {
        // `out` may already hold events when it arrives; only those added by this poll belong to
        // the recording.
        const size_t first = out.size();
        Real().Poll_Input(out);
        // The engine polls once per tick, after it has stamped the frame's deltas.
        owner_.Write_Frame(
            std::vector<eng::Pointer_Event>(out.begin() + static_cast<long>(first), out.end()));
    }

private:
    Input_Recorder& owner_;
};

// Records a value before handing it on. The recorder is given the inner store, not this wrapper,
// so its own probing reads do not come back through here.
class Input_Recorder::Store_Tap final : public eng::Key_Value_Store {
public:
    Store_Tap(Input_Recorder& owner, std::unique_ptr<eng::Key_Value_Store> inner)
        : owner_(owner), inner_(std::move(inner)) {}
    int Get_Int(const std::string& key, int fallback) const override {
        owner_.Write_Read(key, *inner_);
        return inner_->Get_Int(key, fallback);
    }
    std::string Get_String(const std::string& key, const std::string& fallback) const override {
        owner_.Write_Read(key, *inner_);
        return inner_->Get_String(key, fallback);
    }
    bool Has_Key(const std::string& key) const override {
        owner_.Write_Read(key, *inner_);
        return inner_->Has_Key(key);
    }
    bool Save(const std::vector<Entry>& entries) override {
        // Marked before the save is tried and whatever its result: from here on, reads of these
        // keys are not recorded, since a replay produces the values itself.
        for (const Entry& e : entries) owner_.written_keys_.insert(e.Key);
        return inner_->Save(entries);
    }
    bool Is_Healthy() const override { return inner_->Is_Healthy(); }
    std::string Problem() const override { return inner_->Problem(); }
    bool Is_Untrusted() const override { return inner_->Is_Untrusted(); }
    bool Is_Read_Only() const override { return inner_->Is_Read_Only(); }
    bool Set_Aside(std::string& kept_as) override { return inner_->Set_Aside(kept_as); }
    std::string Location() const override { return inner_->Location(); }

private:
    Input_Recorder& owner_;
    std::unique_ptr<eng::Key_Value_Store> inner_;
};

bool Run_Header::Of(const Game_App_Config& config, Run_Header& out, std::string& error) {
    // Clears whatever the caller's header held, so on failure `out` has the plain settings filled
    // in and an empty Remote_Config.
    out = Run_Header{};
    out.Build = Build_Info::Version();
    out.Content = Build_Info::Content_Fingerprint(config.Content_Root);
    out.Seed = config.Seed;
    out.Start_Level = config.Start_Level;
    out.Auto_Bend = config.Auto_Bend;
    out.Customers = config.Customers;
    out.Ads = eng::Ad_Policy_Name(config.Ads);
    out.Advert_Cards = config.Advert_Cards;
    if (!config.Remote_Config_Path.empty()) {
        // The text itself, not the path: the replay may run elsewhere, after the file changed.
        std::ifstream in(config.Remote_Config_Path, std::ios::binary);
        if (!in)
            return error = "cannot read the remote settings " + config.Remote_Config_Path.string(), false;
        out.Remote_Config.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return true;
}

Input_Recorder::Input_Recorder() = default;
Input_Recorder::~Input_Recorder() {
    if (out_.is_open())
        out_.flush();
}

bool Input_Recorder::Open(const std::string& path, const Run_Header& header, std::string& error) {
    // An existing file at `path` is emptied. Binary mode keeps each line ending a single '\n' on
    // every platform.
    out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    nlohmann::json h;
    h["neon_replay"] = 1;
    h["build"] = header.Build;
    h["content"] = header.Content;
    h["seed"] = header.Seed;
    h["level"] = header.Start_Level;
    h["autobend"] = header.Auto_Bend;
    h["customers"] = header.Customers;
    h["ads"] = header.Ads;
    h["advert_cards"] = header.Advert_Cards;
    Put_Text(h, "remote_config", header.Remote_Config);
    Write_Line(h.dump());
    out_.flush();
    return true;
}

// The recorder owns the wrapper and the engine gets a reference, so wrapping a second time would
// destroy the one handed out before.
eng::Platform& Input_Recorder::Wrap(eng::Platform& inner) {
    platform_ = std::make_unique<Platform_Tap>(*this, inner);
    return *platform_;
}

std::unique_ptr<eng::Key_Value_Store> Input_Recorder::Wrap_Store(
    std::unique_ptr<eng::Key_Value_Store> inner) {
    return std::make_unique<Store_Tap>(*this, std::move(inner));
}

void Input_Recorder::Press(const std::string& path) { pending_presses_.push_back(path); }
void Input_Recorder::Key(const std::string& action) { pending_keys_.push_back(action); }

void Input_Recorder::Write_Frame(const std::vector<eng::Pointer_Event>& events) {
    // Returning here leaves the queued presses and keys in place, so they go out with the first
    // frame that is written.
    if (!out_.is_open() || !engine_)
        return;
    const eng::Time& t = engine_->Get_Time();
    nlohmann::json f;
    f["f"] = t.Frame;
    f["dt"] = t.Unscaled_Delta;
    f["rt"] = t.Real_Time;
    if (!events.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (const eng::Pointer_Event& e : events)
            list.push_back(
                {Pointer_Kind_Name(e.Type), e.Position.x, e.Position.y, e.Delta.x, e.Delta.y, e.Pointer_Id});
        f["ev"] = std::move(list);
    }
    // The exchange empties the queue as it is written, so a press appears in exactly one frame
    // line; the field is absent when nothing is queued.
    if (!pending_presses_.empty())
        f["press"] = std::exchange(pending_presses_, {});
    if (!pending_keys_.empty())
        f["key"] = std::exchange(pending_keys_, {});
    Write_Line(f.dump());
}

void Input_Recorder::Write_Read(const std::string& key, const eng::Key_Value_Store& store) {
    // The order of the tests matters: a key is marked as read only when the file is open and the
    // run has not saved it, and a failed insert means its value is already recorded.
    if (!out_.is_open() || written_keys_.count(key) || !read_keys_.insert(key).second)
        return;
    // The store tells ints and strings apart only through its fallbacks: a value that ignores two
    // different fallbacks is stored with that type.
    nlohmann::json r;
    r["read"] = key;
    // A stored 7 answers 7 to both fallbacks and is taken as an int; a missing key answers 0 and
    // then 1, and "a" and "b" for text, so its line carries the key alone and records that nothing
    // was there.
    if (store.Get_Int(key, 0) == store.Get_Int(key, 1)) {
        r["int"] = store.Get_Int(key, 0);
    } else if (store.Get_String(key, "a") == store.Get_String(key, "b")) {
        Put_Text(r, "text", store.Get_String(key, ""));
    }
    Write_Line(r.dump());
}

void Input_Recorder::Finish(uint64_t frames, const std::string& hash) {
    if (!out_.is_open())
        return;
    nlohmann::json e;
    e["end"] = frames;
    e["hash"] = hash;
    Write_Line(e.dump());
    out_.flush();
}

void Input_Recorder::Write_Line(const std::string& line) {
    // Flushed line by line (one small write a frame): a run that crashes or is killed leaves every
    // frame up to its end behind, and a tool can follow the run as it is played.
    out_ << line << '\n';
    out_.flush();
}

}  // namespace neon
