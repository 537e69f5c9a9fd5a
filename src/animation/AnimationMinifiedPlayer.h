#pragma once

#include "animation/AnimationClipMinified.h"
#include "animation/PlayerOf.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

#include <glm/vec3.hpp>
#include <string>

namespace Tamboro::Tools {

/// One run of a minified clip on a target, frame by frame in game time, `scale` times as long as
/// the clip. A clip that loops runs until aborted.
class AnimationMinifiedPlayer final : public PlayerOf<const AnimationClipMinified*> {
public:
    AnimationMinifiedPlayer() = default;

    float scale = 1.0f;
    platform::Ref<platform::Transform> target;
    float totalDuration = 0.0f;
    /// Seconds into the current pass.
    float loopProgress = 0.0f;
    glm::vec3 cachedPosition{0.0f};
    glm::vec3 cachedScale{0.0f};
    glm::vec3 cachedRotation{0.0f};
    /// The current pass runs backwards.
    bool pong = false;

    /// The whole run's length, not the time left; -1 when the clip loops.
    float Lifetime() const override;
    void Hold() override;
    /// Starts the current pass again; the direction stays.
    void Reset() override { loopProgress = 0.0f; }

    /// A named curve at the current progress; 0, with a logged error, for a name the clip lacks.
    float Eval(const std::string& customSettingName);
    float Eval(int customSettingID);
    /// The index of the first curve of that name, or -1.
    int GetCustomSettingId(const std::string& name) const;

protected:
    void SetLifetime(float) override {}
    bool ReleaseCondition() override;
    void Releasing() override;
    void Updating() override;
    void Pausing() override {}
    void Resuming() override {}

private:
    float FrameProgress();
    AnimationClipMinified::Start Cached() const { return {cachedPosition, cachedRotation, cachedScale}; }
};

} // namespace Tamboro::Tools
