/*
 * Draws random 3D vectors one coordinate at a time and compares vectors by the distance between
 * them, not by coordinate.
 */
#include "core/Extensions/Extensions_Vector3.h"

#include "platform/time/Random.h"

#include <algorithm>

namespace Tamboro::Tools::Extensions::Extensions_Vector3 {

namespace {
// Each coordinate's bounds are ordered on their own, so a may be lower in x and higher in y.
float Between(float a, float b) {
    return platform::Random::Range(std::min(a, b), std::max(a, b));
}
} // namespace

glm::vec3 RandomRange(const glm::vec3& a, const glm::vec3& b) {
    // Drawn in a fixed order, so seeded runs repeat.
    const float x = Between(a.x, b.x);
    const float y = Between(a.y, b.y);
    return {x, y, Between(a.z, b.z)};
}

bool Approximate(const glm::vec3& a, const glm::vec3& b, float epsilon) {
    return glm::distance(a, b) <= epsilon;
}

} // namespace Tamboro::Tools::Extensions::Extensions_Vector3
