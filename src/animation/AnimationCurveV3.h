#pragma once

#include "platform/math/AnimationCurve.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Tamboro::Tools {

/// Three scalar curves, x, y and z, sampled together. A new one eases from 0 to 1 on each.
class AnimationCurveV3 {
public:
    AnimationCurveV3();

    /// Always three once read; a missing one reads as 0.
    std::vector<platform::AnimationCurve> _curves;

    const platform::AnimationCurve& x() const { return Curve(0); }
    const platform::AnimationCurve& y() const { return Curve(1); }
    const platform::AnimationCurve& z() const { return Curve(2); }

    glm::vec3 Evaluate(float time) const;
    /// The value of each curve's last key.
    glm::vec3 LastPosition() const;

private:
    const platform::AnimationCurve& Curve(std::size_t index) const;
};

} // namespace Tamboro::Tools
