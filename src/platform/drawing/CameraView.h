#pragma once

#include "platform/drawing/Camera.h"

#include <glm/glm.hpp>

namespace platform {

/// A camera as it stands for one frame's drawing: its matrices, their inverse and its projection
/// worked out once, so each renderer's corners cost a multiplication and not a matrix inverse.
class CameraView {
public:
    explicit CameraView(const Camera& camera);

    const Camera& camera() const { return _camera; }
    const glm::mat4& worldToCamera() const { return _worldToCamera; }
    const ScreenProjection& projection() const { return _projection; }

    // The matrix times (world, 1), summed as the product sums it, leaving out the row no one reads.
    glm::vec3 WorldToCameraPoint(const glm::vec3& world) const {
        const glm::mat4& m = _worldToCamera;
        return (glm::vec3(m[0]) * world.x + glm::vec3(m[1]) * world.y) +
               (glm::vec3(m[2]) * world.z + glm::vec3(m[3]));
    }
    /// Screen pixels from the bottom left, and the distance ahead of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

private:
    const Camera& _camera;
    glm::mat4 _cameraToWorld;
    glm::mat4 _worldToCamera;
    ScreenProjection _projection;
};

} // namespace platform
