/*
 * Carries a source's plain settings to a backend voice and forwards playback calls to it. Enabling
 * registers the source with the audio engine, which hands out the voice; disabling or destroying
 * gives both up. In between, Bind copies the fields to the voice on Play, on a seek and on each
 * Sync. Without a voice, Play logs an error and the other controls do nothing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/TypeRegistrations.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/services/Services.h"

namespace platform {

void RegisterAudioSourceTypes() {
    RegisterClass<AudioSource, Behaviour>("AudioSource")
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
}

AudioSource::~AudioSource() {
    Detach();
}

void AudioSource::OnEnable() {
    // A source that is already registered is not registered twice. With no services running it
    // gets no voice, and playOnAwake then ends in Play's error.
    if (_run->audio == nullptr && Services::Running()) {
        _run->audio = &Audio::Current();
        _run->voice = _run->audio->Register(*this);
        _run->bound = nullptr;
    }
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Detach();
}

// Runs from both OnDisable and the destructor, so each step tolerates having been done before.
void AudioSource::Detach() {
    if (_run->voice != nullptr) {
        _run->voice->Stop();
    }
    if (_run->audio != nullptr) {
        _run->audio->Unregister(*this);
        _run->audio = nullptr;
    }
    _run->voice.reset();
    _run->bound = nullptr;
}

void AudioSource::Bind() {
    std::shared_ptr<const AudioSamples> samples = clip ? clip->data() : nullptr;
    // SetSamples stops and rewinds the voice, so it is called only when the samples change;
    // calling it every frame would hold the sound at its start.
    if (samples != _run->bound) {
        _run->bound = samples;
        _run->voice->SetSamples(std::move(samples));
    }
    _run->voice->SetPitch(pitch);
    _run->voice->SetLoop(loop);
    _run->voice->SetGain(outputGain());
}

float AudioSource::outputGain() const {
    if (mute) {
        return 0.0f;
    }
    float groupGain = 1.0f;
    if (_run->audio != nullptr) {
        const AudioMixerGroup* group = _run->audio->mixer().FindGroup(outputAudioMixerGroup);
        groupGain = (group != nullptr ? *group : _run->audio->mixer().master()).gain();
    }
    return volume * groupGain;
}

void AudioSource::Sync(float deltaTime) {
    Bind();
    _run->voice->Advance(deltaTime);
}

void AudioSource::Play() {
    if (_run->voice == nullptr) {
        Log::Error("cannot play \"" + name() + "\": its audio source is not active");
        return;
    }
    Bind();
    _run->voice->Play();
}

void AudioSource::Pause() {
    if (_run->voice != nullptr) {
        _run->voice->Pause();
    }
}

void AudioSource::UnPause() {
    if (_run->voice != nullptr) {
        _run->voice->Resume();
    }
}

void AudioSource::Stop() {
    if (_run->voice != nullptr) {
        _run->voice->Stop();
    }
}

bool AudioSource::isPlaying() const {
    return _run->voice != nullptr && _run->voice->playing();
}

bool AudioSource::isPaused() const {
    return _run->voice != nullptr && _run->voice->paused();
}

float AudioSource::time() const {
    if (_run->voice == nullptr || _run->bound == nullptr) {
        return 0.0f;
    }
    // 22050 frames at 44100 Hz give 0.5 s.
    return static_cast<float>(static_cast<double>(_run->voice->positionFrames()) / _run->bound->frequency);
}

void AudioSource::SetTime(float seconds) {
    if (_run->voice != nullptr) {
        // A clip changed since the last Sync has to reach the voice first: bound later, it would
        // rewind the position set here.
        Bind();
    }
    if (_run->voice != nullptr && _run->bound != nullptr) {
        _run->voice->SetPositionFrames(
            static_cast<std::int64_t>(static_cast<double>(seconds) * _run->bound->frequency));
    }
}

std::int64_t AudioSource::timeSamples() const {
    return _run->voice != nullptr ? _run->voice->positionFrames() : 0;
}

void AudioSource::SetTimeSamples(std::int64_t frames) {
    if (_run->voice != nullptr) {
        Bind();
        _run->voice->SetPositionFrames(frames);
    }
}

} // namespace platform
