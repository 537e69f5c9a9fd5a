#pragma once

#include "audio/PlayAudio.h"
#include "audio/SoundContainer.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Plays one of its sound requests, or all, each time it is told to, choosing by its mode; it
/// keeps the sounds it started until they end, so it can pause, resume or abort them together.
class SoundEmitter final : public platform::Behaviour {
public:
    enum class Mode { Random = 0, PingPong = 1, Clamp = 2, Loop = 3, All = 4, Position = 5 };

    SoundEmitter() = default;
    SoundEmitter(const SoundEmitter& other) = default;

    Mode playMode = Mode::Random;
    std::vector<PlayAudio> resource;
    /// The current position (its stored value is the initial one).
    int positionPlay = 0;

    void Play();
    void PlayAudioClipAtIndex(int audioIndex);
    /// The first request of that name; none of that name plays nothing.
    void PlayAudioClip(const std::string& audioName);
    /// The clip through the request at the current position, else on the default template; such
    /// sounds are not kept.
    void PlayAudioClip_Single(platform::AudioClip* clip);
    void Pause();
    void Resume();
    void Abort();

    /// The sounds started and not yet released.
    const std::vector<std::shared_ptr<SoundContainer>>& containers() const { return _run->containers; }

private:
    struct Running {
        std::vector<std::shared_ptr<SoundContainer>> containers;
    };

    void PlayEntry(int index);
    void Released(const platform::Ref<platform::AudioSource>& source);

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
