#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace platform {

/// One playing channel of a backend, owned by an audio source. Every call returns at once: a
/// voice never waits on the device.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    /// Stops and rewinds; null leaves the voice silent.
    virtual void SetSamples(std::shared_ptr<const AudioSamples> samples) = 0;
    /// From the current position (the start after a stop).
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Stops and rewinds.
    virtual void Stop() = 0;

    virtual void SetPitch(float pitch) = 0;
    /// Linear gain, the source's volume times its mixer group's.
    virtual void SetGain(float gain) = 0;
    virtual void SetLoop(bool loop) = 0;

    /// Playing and not paused.
    virtual bool playing() const = 0;
    virtual bool paused() const = 0;
    virtual std::int64_t positionFrames() const = 0;
    virtual void SetPositionFrames(std::int64_t frames) = 0;

    /// Once per frame with the frame's game-time step.
    virtual void Advance(float deltaTime) = 0;
};

/// Where voices come from: a device, or the headless clock.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    virtual const char* name() const = 0;
};

} // namespace platform
