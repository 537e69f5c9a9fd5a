#pragma once

#include "platform/drawing/Camera.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of an interface tree. Screen canvases cover the screen (overlay: drawn over every
/// camera; with a camera: on a plane planeDistance in front of it) and are sized by their scale
/// factor; world canvases are placed by their transform. Canvases draw after the world, by
/// sorting order; a nested canvas draws with its parent unless it overrides the sorting.
class Canvas final : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    /// Screen pixels per canvas unit (a scaler sets it).
    float scaleFactor = 1.0f;

    Canvas() = default;
    Canvas(const Canvas& other) = default;

    /// Enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();
    /// Every canvas that draws on its own (roots and sorting overrides), in drawing order.
    static std::vector<Canvas*> DrawingOrder();
    /// Places every root canvas and lays its tree out; done before drawing and hit testing.
    static void UpdateCanvases();

    bool isRootCanvas() const;
    /// The canvas this one draws with: itself when it is a root or overrides the sorting.
    const Canvas& drawingCanvas() const;
    const Canvas& rootCanvas() const;
    /// The camera that shows it: null for an overlay.
    Camera* eventCamera() const;
    /// Canvas world space to screen pixels.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    /// The point on the element's plane under a screen point, in the element's own space; false
    /// when the plane is not met in front of the camera.
    bool ScreenToLocal(const RectTransform& element, const glm::vec2& screen, glm::vec2& local) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
};

} // namespace platform
