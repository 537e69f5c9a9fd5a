#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"

#include <memory>
#include <vector>

namespace platform {

class AudioSource;

/// The engine's audio service: one backend (the one the program chose), the mixer, and the
/// sources that are live.
class Audio {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The running engine's.
    static Audio& Current();

    AudioMixer& mixer() const { return *_mixer; }
    AudioBackend& backend() const { return *_backend; }
    const std::vector<AudioSource*>& sources() const { return _sources; }

    /// The frame's audio step, after drawing: every live source's settings go to its voice and
    /// headless positions advance by the game-time step.
    void Update(float deltaTime);

private:
    friend class AudioSource;
    std::unique_ptr<AudioVoice> Register(AudioSource& source);
    void Unregister(AudioSource& source);

    std::unique_ptr<AudioBackend> _backend;
    std::unique_ptr<AudioMixer> _mixer;
    std::vector<AudioSource*> _sources;
};

} // namespace platform
