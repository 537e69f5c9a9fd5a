#pragma once

#include "core/FrameJobHook.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Decorations (eyes, lights) that lean towards a finger held on the screen, or towards a
/// target, each at most `limit` from its parent. An episode starts with the first held finger,
/// shows `toActivate`, and ends once no finger is held and `minFollowTime` has passed since it
/// (or the last new press) began.
class FollowTarget : public platform::Behaviour, public Tools::FrameJobHook {
public:
    /// 0..1 towards the point, -1..0 away from it.
    float follow = 1.0f;
    float limit = 0.15f;
    /// When none, the finger is followed.
    platform::Ref<platform::Transform> target;
    std::vector<platform::Ref<platform::SceneObject>> toActivate;
    std::vector<platform::Ref<platform::SceneObject>> isFollowing;
    float minFollowTime = 0.5f;
    bool init = false;
    /// Seconds since the episode began; -1 when idle.
    float time = -1.0f;
    /// The finger was lifted during the episode.
    bool released = false;

    void Awake() override { init = true; }
    void OnEnable() override;
    void OnDisable() override;
    /// One frame of following; always asks to be called again.
    bool Compute();

private:
    glm::vec3 Point() const;
    void ShowActivated(bool shown);
};

} // namespace Tamboro::ZibboGloomfen
