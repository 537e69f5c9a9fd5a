#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {
namespace {

const auto registration = RegisterClass<AudioSource, Behaviour>("AudioSource")
                              .Field("clip", &AudioSource::clip)
                              .Field("pitch", &AudioSource::pitch)
                              .Field("volume", &AudioSource::volume)
                              .Field("loop", &AudioSource::loop)
                              .Field("mute", &AudioSource::mute)
                              .Field("playOnAwake", &AudioSource::playOnAwake)
                              .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
                              .Operation("Play", &AudioSource::Play)
                              .Operation("Pause", &AudioSource::Pause)
                              .Operation("UnPause", &AudioSource::UnPause)
                              .Operation("Stop", &AudioSource::Stop);

} // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), pitch(other.pitch), volume(other.volume), loop(other.loop),
      mute(other.mute), playOnAwake(other.playOnAwake), outputAudioMixerGroup(other.outputAudioMixerGroup) {}

AudioSource::~AudioSource() {
    Detach();
}

void AudioSource::OnEnable() {
    if (_audio == nullptr && Engine::HasCurrent()) {
        _audio = &Audio::Current();
        _voice = _audio->Register(*this);
        _bound = nullptr;
    }
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Detach();
}

void AudioSource::Detach() {
    if (_voice != nullptr) {
        _voice->Stop();
    }
    if (_audio != nullptr) {
        _audio->Unregister(*this);
        _audio = nullptr;
    }
    _voice.reset();
    _bound = nullptr;
}

void AudioSource::Bind() {
    std::shared_ptr<const AudioSamples> samples = clip ? clip->data() : nullptr;
    if (samples != _bound) {
        _bound = samples;
        _voice->SetSamples(std::move(samples));
    }
    _voice->SetPitch(pitch);
    _voice->SetLoop(loop);
    _voice->SetGain(outputGain());
}

float AudioSource::outputGain() const {
    if (mute) {
        return 0.0f;
    }
    float groupGain = 1.0f;
    if (_audio != nullptr) {
        const AudioMixerGroup* group = _audio->mixer().FindGroup(outputAudioMixerGroup);
        groupGain = (group != nullptr ? *group : _audio->mixer().master()).gain();
    }
    return volume * groupGain;
}

void AudioSource::Sync(float deltaTime) {
    Bind();
    _voice->Advance(deltaTime);
}

void AudioSource::Play() {
    if (_voice == nullptr) {
        Log::Error("cannot play \"" + name() + "\": its audio source is not active");
        return;
    }
    Bind();
    _voice->Play();
}

void AudioSource::Pause() {
    if (_voice != nullptr) {
        _voice->Pause();
    }
}

void AudioSource::UnPause() {
    if (_voice != nullptr) {
        _voice->Resume();
    }
}

void AudioSource::Stop() {
    if (_voice != nullptr) {
        _voice->Stop();
    }
}

bool AudioSource::isPlaying() const {
    return _voice != nullptr && _voice->playing();
}

bool AudioSource::isPaused() const {
    return _voice != nullptr && _voice->paused();
}

float AudioSource::time() const {
    if (_voice == nullptr || _bound == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(_voice->positionFrames()) / _bound->frequency);
}

void AudioSource::SetTime(float seconds) {
    if (_voice != nullptr) {
        Bind();
    }
    if (_voice != nullptr && _bound != nullptr) {
        _voice->SetPositionFrames(
            static_cast<std::int64_t>(static_cast<double>(seconds) * _bound->frequency));
    }
}

std::int64_t AudioSource::timeSamples() const {
    return _voice != nullptr ? _voice->positionFrames() : 0;
}

void AudioSource::SetTimeSamples(std::int64_t frames) {
    if (_voice != nullptr) {
        Bind();
        _voice->SetPositionFrames(frames);
    }
}

} // namespace platform
