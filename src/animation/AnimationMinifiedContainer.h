#pragma once

#include "animation/AnimationClipMinified.h"
#include "animation/AnimationMinifiedPlayer.h"
#include "animation/ContainerOf.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace Tamboro::Tools {

/// A minified clip to play on a target, `timeScale` times as long as the clip (it has to be set:
/// 0 gives a run of no length).
struct AnimationMinifiedContainer : ContainerOf<AnimationMinifiedPlayer> {
    platform::Ref<AnimationClipMinified> clip;
    platform::Ref<platform::Transform> target;
    float timeScale = 0.0f;

    /// Plays on the container's own target; the object passed in is not used.
    std::shared_ptr<AnimationMinifiedPlayer> Play(platform::SceneObject* object) override;
};

} // namespace Tamboro::Tools
