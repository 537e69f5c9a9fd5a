#pragma once

#include "platform/math/Rect.h"
#include "platform/object/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tamboro::Tools {

/// Keeps a camera's angles and pan offset inside bounds around its target, softly when
/// elasticity is on: what overshoots is pulled back by a share of the frame each frame.
class Delimitor : public platform::Behaviour {
public:
    Delimitor() = default;
    Delimitor(const Delimitor& other) = default;

    /// No angle limits at all.
    bool circular = false;
    /// No yaw limit; pitch still limited.
    bool around = false;
    glm::vec3 center{0.0f, 0.0f, -5.0f};
    /// Degrees by which pitch and yaw may pass this object's own, each way.
    float up = 75.0f;
    float right = 90.0f;
    float left = 90.0f;
    float down = 40.0f;
    /// Allowed pan offsets.
    platform::Rect bounds;
    /// Elastic margins beyond the bounds: x low-x side, y low-y, z high-x, w high-y.
    glm::vec4 limits{0.0f};
    bool useElasticity = true;
    /// Pull-back rate, per second.
    float elasticity = 0.2f;

    bool Spherical() const { return circular; }
    bool Circular() const { return around; }

    glm::quat Limit(const glm::quat& rotation) const;
    glm::vec2 Limit(const glm::vec2& position) const;
    /// The pan offset that keeps a view rectangle (screen-aligned, around the offset) inside the
    /// bounds; a view at least as wide (or high) as the bounds is centred on the target.
    glm::vec2 Limit(const platform::Rect& view) const;

    /// Wraps by the integer part: above 180 loses 360, then below -180 gains 360.
    static float ClampAngle(float value);
    /// The share of the excess pulled back this frame.
    float PullBack() const;
};

} // namespace Tamboro::Tools
