#pragma once

#include "platform/drawing/Camera.h"

#include <glm/glm.hpp>
#include <optional>

namespace Tamboro::Tools::Extensions::Extensions_Camera {

/// Where the camera's ray through the viewport point meets the plane; none when the ray runs
/// parallel to it.
std::optional<glm::vec3> ViewportPointToPlanePoint(const platform::Camera& camera,
                                                   const glm::vec3& viewportPoint,
                                                   const glm::vec3& planeNormal, const glm::vec3& planePoint);

} // namespace Tamboro::Tools::Extensions::Extensions_Camera
