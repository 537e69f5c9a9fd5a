#pragma once

#include "animation/AnimationCurveV3.h"
#include "platform/math/AnimationCurve.h"
#include "platform/object/Transform.h"
#include "platform/resources/DataAsset.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// One animated transform channel.
struct Vector3OverWrite {
    bool isUse = false;
    AnimationCurveV3 curve;
};

/// A scalar curve other code samples by name.
struct CurveByName {
    std::string name;
    platform::AnimationCurve curve;
};

/// A small tween of one object's position, rotation (Euler degrees) and scale over a normalised
/// time, with named scalar curves beside them: a bounce, a wobble, a slide, without a state
/// machine.
class AnimationClipMinified : public platform::DataAsset {
public:
    enum class ELoop { None = 0, PingPong = 1, Loop = 2 };
    /// Local spaces work on values relative to the parent; relative ones add the curve to the
    /// value the run started from, forced ones take the curve's value as it is.
    enum class ESpace { Relatif_World = 0, Relatif_Local = 1, Force_World = 2, Force_Local = 3 };

    /// The values a relative run adds its curves to.
    struct Start {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        glm::vec3 scale{0.0f};
    };

    AnimationClipMinified() = default;
    AnimationClipMinified(const AnimationClipMinified& other) = default;

    Vector3OverWrite position;
    Vector3OverWrite rotation;
    Vector3OverWrite scale;
    std::vector<CurveByName> customCurve;
    /// One pass, in seconds.
    float duration = 1.0f;
    ELoop loop = ELoop::None;
    ESpace space = ESpace::Force_Local;
    bool goBackToFirstFrameAtEnd = true;
    bool resetToInitialStateWhenAborted = true;

    bool isRelative() const { return static_cast<int>(space) < 2; }
    bool isWorld() const { return space == ESpace::Relatif_World || space == ESpace::Force_World; }

    /// The target's values in this clip's space.
    Start Capture(const platform::Transform& target) const;
    /// Puts the values back, all three channels.
    void Restore(platform::Transform& target, const Start& start) const;
    /// Applies the animated channels at a normalised time (position, scale, then rotation).
    void ApplyAt(platform::Transform& target, float progress, const Start& start) const;
    /// Applies each animated channel's last keys.
    void ApplyLast(platform::Transform& target, const Start& start) const;

    /// Applies the clip at an absolute time in seconds without a player; ping-pong is not
    /// applied.
    static void EasyUpdate(platform::Transform& target, const AnimationClipMinified& clip, float time,
                           const glm::vec3& cachedPosition = glm::vec3(0.0f),
                           const glm::vec3& cachedRotation = glm::vec3(0.0f),
                           const glm::vec3& cachedScale = glm::vec3(0.0f));

private:
    template <class Value> void Apply(platform::Transform& target, const Start& start, Value&& value) const;
    void SetScale(platform::Transform& target, const glm::vec3& value) const;
};

} // namespace Tamboro::Tools
