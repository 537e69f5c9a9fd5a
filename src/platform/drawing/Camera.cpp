/*
 * Keeps the list of enabled cameras and carries points between world, camera, viewport and screen
 * space. World points go through the inverse of the camera's placement, then the projection, then
 * the pixel rectangle; the way back runs the same steps in reverse. The z of a point is its depth
 * in front of the camera and passes through the viewport and screen steps unchanged, which is what
 * lets a screen point be turned back into a world point.
 */
#include "platform/drawing/Camera.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/Screen.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

// Enabled cameras in the order they were enabled; the world's objects own them.
EnabledList<Camera>& enabledList() {
    static EnabledList<Camera> cameras;
    return cameras;
}

const std::vector<Camera*>& enabledCameras() {
    return enabledList().members();
}

} // namespace

void Camera::OnEnable() {
    // The slot filled in here is what OnDisable hands back to take the camera out, so the two must
    // stay paired.
    enabledList().Add(this, _enabledSlot);
}

void Camera::OnDisable() {
    enabledList().Remove(_enabledSlot);
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, leaving the shared list in the order of enabling. The stable sort keeps that
    // order among cameras of equal depth.
    std::vector<Camera*> cameras = enabledCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Picks the lowest depth; the strict comparison lets the camera enabled first win a tie, so the
// result is the first of allCameras. Null when no camera is enabled.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : enabledCameras()) {
        if (best == nullptr || camera->depth < best->depth) {
            best = camera;
        }
    }
    return best;
}

Rect Camera::pixelRect() const {
    const glm::vec2 screen = Screen::size();
    // The camera's rect is in fractions of the screen: {0.5, 0, 0.5, 1} on 800 by 600 gives {400,
    // 0, 400, 600}.
    return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    // Leaves the transform's scale out, so a scaled object does not distort the view.
    return glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

glm::vec3 ScreenProjection::ToViewport(const glm::vec3& camera) const {
    // In perspective the visible half height grows with depth. With halfHeight 1, aspect 2 and the
    // point (2, 1, 2), height is 2 and both x and y come out as 0.75.
    const float height = orthographic ? halfHeight : halfHeight * camera.z;
    // A perspective point level with the eye has no projection; the centre is returned instead of
    // dividing by zero.
    if (height == 0.0f) {
        return {0.5f, 0.5f, camera.z};
    }
    return {(camera.x / (height * aspect) + 1.0f) * 0.5f, (camera.y / height + 1.0f) * 0.5f, camera.z};
}

glm::vec3 ScreenProjection::FromViewport(const glm::vec3& viewport) const {
    // Here z says how far out to place the point, so in perspective a depth of 0 puts every
    // viewport position on the eye itself.
    const float height = orthographic ? halfHeight : halfHeight * viewport.z;
    return {(viewport.x * 2.0f - 1.0f) * height * aspect, (viewport.y * 2.0f - 1.0f) * height, viewport.z};
}

ScreenProjection Camera::projection() const {
    // The field of view is the full vertical angle in degrees; 60 gives tan(30°), about 0.577, the
    // half height at distance 1.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {orthographic, halfHeight, aspect(), pixelRect()};
}

glm::vec3 Camera::CameraToViewport(const glm::vec3& camera) const {
    return projection().ToViewport(camera);
}

glm::vec3 Camera::ViewportToCamera(const glm::vec3& viewport) const {
    return projection().FromViewport(viewport);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return CameraToViewport(glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f)));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(ViewportToCamera(viewport), 1.0f));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect pixels = pixelRect();
    // A rectangle without width or height gives 0 on that axis rather than a division by zero.
    return {pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f,
            pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint({viewport, nearClipPlane});
    if (orthographic) {
        return Ray(origin, transform().forward());
    }
    // Perspective rays start on the near plane and point away from the eye, while orthographic
    // ones all run parallel to the camera's forward.
    return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // The depth of 0 is dropped again, as the ray takes its depth from the near plane.
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

// Registers the stored settings only; aspect, matrices and pixel rectangle are worked out from
// them at each call.
void RegisterCameraTypes() {
    RegisterClass<Camera, Behaviour>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearBackground", &Camera::clearBackground)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask);
}

} // namespace platform
