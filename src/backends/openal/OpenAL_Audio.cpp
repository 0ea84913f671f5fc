#include "backends/openal/OpenAL_Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/fx/Audio_System.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Engine_Log.h"
#include "engine/services/Log_Text.h"

namespace eng {
namespace {

// OpenAL Soft tries each sound system in turn, and the ALSA library prints a line to stderr for
// each one it cannot open: about ten lines, none a player can act on, on a machine without a
// sound card. While the device opens, stderr points at /dev/null; the game then says once that it
// is silent and why. (ALSOFT_LOGLEVEL set: OpenAL's own messages are wanted, nothing is hushed.)
class Stderr_Hush {
public:
    Stderr_Hush() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
#endif
    }
    ~Stderr_Hush() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    Stderr_Hush(const Stderr_Hush&) = delete;
    Stderr_Hush& operator=(const Stderr_Hush&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

OpenAL_Audio::~OpenAL_Audio() {
    for (auto& v : voices_) Release(v);
    if (context_) {
        for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_)
        alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAL_Audio::Open(Engine_Log& log, const char* device_name) {
    log_ = &log;
    std::optional<Stderr_Hush> hush;
    if (!std::getenv("ALSOFT_LOGLEVEL"))
        hush.emplace();
    auto* device = alcOpenDevice(device_name);
    if (!device) {
        hush.reset();
        log.Warning(
            "Audio: no sound device could be opened (no sound card or sound server answered); "
            "the game is silent");
        return false;
    }
    auto* context = alcCreateContext(device, nullptr);
    hush.reset();
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        log.Warning("Audio: the output device refused a context; the game plays silently");
        return false;
    }
    device_ = device;
    context_ = context;
    return true;
}

const unsigned* OpenAL_Audio::Buffer_For(Audio_Clip_Library& clips, const std::string& name) {
    auto it = buffers_.find(name);
    if (it != buffers_.end())
        return &it->second;
    const Audio_Clip_Samples* c = clips.Samples_Of(name);
    if (!c || c->Samples.empty())
        return nullptr;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, c->Samples.data(),
                 static_cast<ALsizei>(c->Samples.size() * sizeof(int16_t)), c->Sample_Rate);
    if (alGetError() != AL_NO_ERROR)
        log_->Warning("Audio: clip \"" + Log_Text::Escaped(name) + "\" could not be uploaded");
    return &buffers_.emplace(name, buffer).first->second;
}

void OpenAL_Audio::Make_A_Waiting_Clip(Audio_Clip_Library& clips) {
    const std::vector<std::string>& names = clips.Names();
    while (next_clip_ < names.size()) {
        const std::string& name = names[next_clip_++];
        if (!buffers_.count(name) && Buffer_For(clips, name))
            return;
    }
}

OpenAL_Audio::Voice& OpenAL_Audio::Voice_For(Audio_Player& player) {
    for (auto& v : voices_)
        if (v.Player.Get() == &player)
            return v;
    Voice v;
    v.Player = Ref<Audio_Player>(&player);
    v.Serial = 0;
    voices_.push_back(v);
    return voices_.back();
}

void OpenAL_Audio::Start(Voice& v, const Audio_Player& p, Audio_Clip_Library& clips) {
    const unsigned* buffer = Buffer_For(clips, p.Clip);
    if (!buffer) {
        if (warned_.insert(p.Clip).second)
            log_->Warning("Audio: no clip named \"" + Log_Text::Escaped(p.Clip) + "\" (player " +
                          p.Object().Name() + ")");
        return;
    }
    if (!v.Source)
        alGenSources(1, &v.Source);
    alSourceStop(v.Source);
    alSourcei(v.Source, AL_BUFFER, static_cast<ALint>(*buffer));
    alSourcei(v.Source, AL_LOOPING, p.Loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.Source, AL_PITCH, std::clamp(p.Pitch, 0.05f, 4.0f));
    alSourcef(v.Source, AL_GAIN, std::clamp(p.Volume, 0.0f, 1.0f));
    alSourcePlay(v.Source);
    if (paused_)
        alSourcePause(v.Source);
}

void OpenAL_Audio::Release(Voice& v) {
    if (v.Source && context_) {
        alSourceStop(v.Source);
        alDeleteSources(1, &v.Source);
    }
    v.Source = 0;
}

void OpenAL_Audio::Sync(Audio_System& audio, bool muted, bool paused) {
    if (!context_)
        return;
    // A clip's samples take a while to make, all of them together a good part of a second: each
    // is made when it first plays, and meanwhile one waiting clip per frame, so that few are
    // left to make in the middle of play.
    Make_A_Waiting_Clip(audio.Clips());
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
    if (paused != paused_) {
        paused_ = paused;
        for (auto& v : voices_) {
            if (!v.Source)
                continue;
            ALint state = 0;
            alGetSourcei(v.Source, AL_SOURCE_STATE, &state);
            if (paused && state == AL_PLAYING)
                alSourcePause(v.Source);
            if (!paused && state == AL_PAUSED)
                alSourcePlay(v.Source);
        }
    }
    for (Audio_Player* p : audio.Players()) {
        Voice& v = Voice_For(*p);
        if (p->Is_Playing() && p->Play_Serial() != v.Serial) {
            v.Serial = p->Play_Serial();
            Start(v, *p, audio.Clips());
        } else if (!p->Is_Playing() && v.Source) {
            alSourceStop(v.Source);
        } else if (v.Source) {
            alSourcef(v.Source, AL_PITCH, std::clamp(p->Pitch, 0.05f, 4.0f));
            alSourcef(v.Source, AL_GAIN, std::clamp(p->Volume, 0.0f, 1.0f));
            alSourcei(v.Source, AL_LOOPING, p->Loop ? AL_TRUE : AL_FALSE);
        }
    }
    // Players that were destroyed take their voice with them.
    for (auto& v : voices_)
        if (!v.Player)
            Release(v);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.Player; }),
                  voices_.end());
}

int OpenAL_Audio::Sounding_Voices() const {
    int n = 0;
    for (const auto& v : voices_) {
        if (!v.Source)
            continue;
        ALint state = 0;
        alGetSourcei(v.Source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED)
            ++n;
    }
    return n;
}

}  // namespace eng
