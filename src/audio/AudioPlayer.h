#pragma once

#include "animation/PlayerOf.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::Tools {

/// A sound of the pooled audio manager on one of its sources: it ends after the clip's length in
/// game time, or, when it loops, when aborted (even while paused); releasing stops the source.
class AudioPlayer final : public PlayerOf<platform::Ref<platform::AudioSource>> {
public:
    AudioPlayer() = default;

    /// The pool key: the source object's name.
    std::string audioId;
    bool loop = false;

    float Lifetime() const override { return loop ? -1.0f : lifetime; }
    /// The clip's length becomes the lifetime and the source starts.
    void Hold() override;

protected:
    void SetLifetime(float) override {}
    bool ReleaseCondition() override { return !loop && lifetime <= 0.0f; }
    void Releasing() override;
    void Updating() override;
    void Pausing() override;
    void Resuming() override;
};

} // namespace Tamboro::Tools
