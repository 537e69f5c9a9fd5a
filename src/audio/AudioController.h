#pragma once

#include "animation/ControllerOf.h"
#include "audio/AudioContainer.h"
#include "audio/AudioPlayer.h"

namespace Tamboro::Tools {

/// A controller of sounds played through the pooled audio manager.
class AudioController final : public ControllerOf<AudioContainer, AudioPlayer> {
public:
    AudioController() = default;
    AudioController(const AudioController& other) = default;
};

} // namespace Tamboro::Tools
