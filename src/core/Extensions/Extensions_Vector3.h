#pragma once

#include <glm/glm.hpp>

namespace Tamboro::Tools::Extensions::Extensions_Vector3 {

/// Each coordinate drawn uniformly between the bounds' (in either order, both ends included).
glm::vec3 RandomRange(const glm::vec3& a, const glm::vec3& b);
bool Approximate(const glm::vec3& a, const glm::vec3& b, float epsilon);

inline glm::vec2 xy(const glm::vec3& v) {
    return {v.x, v.y};
}
inline glm::vec2 xz(const glm::vec3& v) {
    return {v.x, v.z};
}
inline glm::vec3 xy(const glm::vec3& v, float x, float y) {
    return {x, y, v.z};
}
inline glm::vec3 xz(const glm::vec3& v, float x, float z) {
    return {x, v.y, z};
}
inline glm::vec3 xyz(const glm::vec3&, float x, float y, float z) {
    return {x, y, z};
}

} // namespace Tamboro::Tools::Extensions::Extensions_Vector3
