#pragma once

#include "platform/drawing/Ray.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/object/Behaviour.h"
#include "platform/object/EnabledList.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// Camera space to screen pixels for one camera as it is now; computed once per frame for drawing.
struct ScreenProjection {
    bool orthographic = true;
    /// Half the view's height: in world units (orthographic), or per unit of distance (perspective).
    float halfHeight = 1.0f;
    float aspect = 1.0f;
    Rect pixels;

    glm::vec3 ToViewport(const glm::vec3& camera) const;
    glm::vec3 FromViewport(const glm::vec3& viewport) const;
    glm::vec2 ToScreen(const glm::vec3& camera) const {
        const glm::vec3 viewport = ToViewport(camera);
        return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height};
    }
};

/// Looks along its object's forward axis (+z) and draws what it sees into its viewport, after the
/// cameras of lower depth. Screen points are pixels with the origin at the bottom left and, for the
/// third coordinate, the distance in front of the camera along its forward axis.
class Camera final : public Behaviour {
public:
    bool orthographic = true;
    /// Half the height of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    /// The vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Cleared to the background colour before drawing; off for cameras drawn over others.
    bool clearBackground = true;
    float depth = 0.0f;
    /// The viewport in fractions of the screen, lower left corner first.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// The object layers it draws (bit per layer).
    int cullingMask = -1;

    /// The enabled camera of the lowest depth (the first enabled on ties); null when there is none.
    static Camera* main();
    /// Every enabled camera, by depth (stable).
    static std::vector<Camera*> allCameras();

    /// The viewport in screen pixels.
    Rect pixelRect() const;
    float aspect() const;

    ScreenProjection projection() const;
    /// World to camera space: x right, y up, z the distance ahead; the object's scale is ignored.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    /// Camera space to viewport (0 to 1 across the view; z kept); perspective divides by z.
    glm::vec3 CameraToViewport(const glm::vec3& camera) const;
    glm::vec3 ViewportToCamera(const glm::vec3& viewport) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Camera>::Slot _enabledSlot;
};

} // namespace platform
