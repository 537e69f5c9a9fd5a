/*
 * Draws, compares, turns and measures the angle of 2D vectors.
 */
#include "core/Extensions/Extensions_Vector2.h"

#include "platform/time/Random.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::Tools::Extensions::Extensions_Vector2 {

namespace {
// Puts the bounds in order for Range: Between(5, 2) draws between 2 and 5.
float Between(float a, float b) {
    return platform::Random::Range(std::min(a, b), std::max(a, b));
}
} // namespace

glm::vec2 RandomRange(const glm::vec2& a, const glm::vec2& b) {
    // x takes the first draw and y the second; changing the order would change what a seed gives.
    const float x = Between(a.x, b.x);
    return {x, Between(a.y, b.y)};
}

bool Approximate(const glm::vec2& a, const glm::vec2& b, float epsilon) {
    return glm::distance(a, b) <= epsilon;
}

glm::vec2 Rotate(const glm::vec2& v, float angle) {
    const float radians = glm::radians(angle);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // (1, 0) turned by 90 degrees gives about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float LocalAngle(const glm::vec2& v) {
    return LocalAngleRad(v) * 57.29578f;
}

float LocalAngleRad(const glm::vec2& v) {
    // The signs of both coordinates pick the quadrant, so (-1, 0) gives pi and not 0.
    return std::atan2(v.y, v.x);
}

} // namespace Tamboro::Tools::Extensions::Extensions_Vector2
