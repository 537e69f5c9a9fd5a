#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Audio;

/// Plays a clip. The settings are plain fields; the engine's audio step hands them to the voice
/// once per frame (and Play hands them at once). Only an active, enabled source plays: disabling
/// it stops it. Sources are heard as they were made, wherever their object is.
class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    /// The settings, not the playing state.
    AudioSource(const AudioSource& other) = default;
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float pitch = 1.0f;
    /// Linear, 0 to 1.
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    /// The name of the engine mixer's group it plays through ("Music", "Outdoor", "Effects"); the
    /// master when empty or unknown.
    std::string outputAudioMixerGroup;

    /// From the start, or from the position set while stopped.
    void Play();
    void Pause();
    void UnPause();
    void Stop();

    /// What the voice is given: the volume times the gain of the mixer group (0 when muted).
    float outputGain() const;

    /// Playing and not paused.
    bool isPlaying() const;
    bool isPaused() const;
    /// The position in seconds and in sample frames.
    float time() const;
    void SetTime(float seconds);
    std::int64_t timeSamples() const;
    void SetTimeSamples(std::int64_t frames);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;
    /// The engine's audio step: settings to the voice, then the voice's own step.
    void Sync(float deltaTime);
    void Bind();
    void Detach();

    struct Playing {
        Audio* audio = nullptr;
        std::unique_ptr<AudioVoice> voice;
        std::shared_ptr<const AudioSamples> bound;
    };
    RunState<Playing> _run;
};

} // namespace platform
