/*
 * Answers the same conversions as Camera from values captured at construction, so later changes to
 * the camera do not show here. The camera itself is held by reference and must outlive the view.
 */
#include "platform/drawing/CameraView.h"

namespace platform {

CameraView::CameraView(const Camera& camera)
    : _camera(camera), _cameraToWorld(camera.cameraToWorldMatrix()),
      _worldToCamera(glm::inverse(_cameraToWorld)), _projection(camera.projection()) {}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = _projection.ToViewport(WorldToCameraPoint(world));
    const Rect& pixels = _projection.pixels;
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec3 CameraView::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Rect& pixels = _projection.pixels;
    const glm::vec3 viewport{pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f,
                             pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f, screen.z};
    return glm::vec3(_cameraToWorld * glm::vec4(_projection.FromViewport(viewport), 1.0f));
}

} // namespace platform
