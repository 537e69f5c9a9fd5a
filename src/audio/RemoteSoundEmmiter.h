#pragma once

#include "audio/PlayAudio.h"
#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Plays sounds from scene events: its request, or a single clip at its position.
class RemoteSoundEmmiter final : public platform::Behaviour {
public:
    PlayAudio resource;
    /// PlayAudio3D ignores a clip played just before.
    bool preventRepeat = false;

    /// The request at this object's position, with this object.
    void PlayAudioBank();
    void PlayAudio3D(platform::AudioClip* clip);

private:
    int _lastClipID = -1;
};

} // namespace Tamboro::Tools
