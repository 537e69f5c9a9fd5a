#pragma once

#include <glm/glm.hpp>

namespace Tamboro::Tools::Extensions::Extensions_Vector2 {

/// Each coordinate drawn uniformly between the bounds' (in either order, both ends included).
glm::vec2 RandomRange(const glm::vec2& a, const glm::vec2& b);
bool Approximate(const glm::vec2& a, const glm::vec2& b, float epsilon);
/// Turned counter-clockwise by `angle` degrees.
glm::vec2 Rotate(const glm::vec2& v, float angle);
/// atan2(y, x) in degrees.
float LocalAngle(const glm::vec2& v);
float LocalAngleRad(const glm::vec2& v);

} // namespace Tamboro::Tools::Extensions::Extensions_Vector2
