#include "backends/openal/OpenAL_Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/fx/Audio_System.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Engine_Log.h"

namespace eng {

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

bool OpenAL_Audio::Open(Audio_System& audio, Engine_Log& log, const char* device_name) {
    log_ = &log;
    auto* device = alcOpenDevice(device_name);
    if (!device) {
        log.Warning("Audio: no output device; the game plays silently");
        return false;
    }
    auto* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        log.Warning("Audio: the output device refused a context; the game plays silently");
        return false;
    }
    device_ = device;
    context_ = context;
    Upload_New_Clips(audio.Clips());
    return true;
}

void OpenAL_Audio::Upload_New_Clips(Audio_Clip_Library& clips) {
    if (clips.Version() == clips_version_)
        return;
    clips_version_ = clips.Version();
    for (const std::string& name : clips.Names()) {
        if (buffers_.count(name))
            continue;
        const Audio_Clip_Samples* c = clips.Samples_Of(name);
        if (!c || c->Samples.empty())
            continue;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, c->Samples.data(),
                     static_cast<ALsizei>(c->Samples.size() * sizeof(int16_t)), c->Sample_Rate);
        buffers_[name] = buffer;
    }
    if (alGetError() != AL_NO_ERROR)
        log_->Warning("Audio: some clips could not be uploaded");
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

void OpenAL_Audio::Start(Voice& v, const Audio_Player& p) {
    auto it = buffers_.find(p.Clip);
    if (it == buffers_.end()) {
        if (warned_.insert(p.Clip).second)
            log_->Warning("Audio: no clip named \"" + p.Clip + "\" (player " + p.Object().Name() + ")");
        return;
    }
    if (!v.Source)
        alGenSources(1, &v.Source);
    alSourceStop(v.Source);
    alSourcei(v.Source, AL_BUFFER, static_cast<ALint>(it->second));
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
    // Clips declared since the last frame (the game declares its own when its scene wakes).
    Upload_New_Clips(audio.Clips());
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
            Start(v, *p);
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
