#pragma once

#include "audio/EmitterContainer.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

namespace Tamboro::Tools {

/// A sound playing on a pooled source. It ends after the clip's length in game time (the pitch is
/// not taken into account), or, when it loops, only when aborted; releasing stops the source.
class SoundContainer final : public EmitterContainer<platform::Ref<platform::AudioSource>> {
public:
    SoundContainer(platform::AudioSource* source, std::string id, bool loop);

    bool loop = false;
    /// Seconds left.
    float lifetime() const { return _lifetime; }

    /// The clip's length becomes the lifetime and the source starts.
    void Hold() override;

protected:
    bool ReleaseCondition() override;
    void Releasing() override;
    void Updating() override;
    void Pausing() override;
    void Resuming() override;

private:
    float _lifetime = 0.0f;
};

} // namespace Tamboro::Tools
