/*
 * Samples three scalar curves into one vector, going through Curve so that a list with fewer than
 * three entries can still be read.
 */
#include "animation/AnimationCurveV3.h"

namespace Tamboro::Tools {
namespace {

float LastValue(const platform::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().value;
}

} // namespace

AnimationCurveV3::AnimationCurveV3()
    : _curves(3, platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

const platform::AnimationCurve& AnimationCurveV3::Curve(std::size_t index) const {
    // Static, because a reference to it is returned and has to outlive the call.
    static const platform::AnimationCurve none;
    return index < _curves.size() ? _curves[index] : none;
}

glm::vec3 AnimationCurveV3::Evaluate(float time) const {
    return {x().Evaluate(time), y().Evaluate(time), z().Evaluate(time)};
}

glm::vec3 AnimationCurveV3::LastPosition() const {
    return {LastValue(x()), LastValue(y()), LastValue(z())};
}

} // namespace Tamboro::Tools
