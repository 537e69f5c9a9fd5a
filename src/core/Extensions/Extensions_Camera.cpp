/*
 * Finds where a camera ray meets a plane by taking two world points at different depths behind one
 * viewport point and solving the line through them.
 */
#include "core/Extensions/Extensions_Camera.h"

namespace Tamboro::Tools::Extensions::Extensions_Camera {

std::optional<glm::vec3> ViewportPointToPlanePoint(const platform::Camera& camera,
                                                   const glm::vec3& viewportPoint,
                                                   const glm::vec3& planeNormal,
                                                   const glm::vec3& planePoint) {
    const glm::vec3 a =
        camera.ViewportToWorldPoint(viewportPoint + glm::vec3(0.0f, 0.0f, camera.nearClipPlane));
    const glm::vec3 b = camera.ViewportToWorldPoint(viewportPoint);
    const glm::vec3 d = a - b;
    const float across = glm::dot(planeNormal, d);
    // Also zero when the two points coincide or the normal is zero, which leaves nothing to divide
    // by.
    if (across == 0.0f) {
        return std::nullopt;
    }
    // With a at height 10, b at height 8 and the plane at height 0, t is 10 / 2 = 5, and a - d * 5
    // is at height 0.
    const float t = glm::dot(planeNormal, a - planePoint) / across;
    return a - d * t;
}

} // namespace Tamboro::Tools::Extensions::Extensions_Camera
