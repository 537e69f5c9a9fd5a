/*
 * Places interface canvases on the screen or in front of a camera, decides which of them draw and
 * in what order, and converts points between canvas and screen. Enabling and disabling maintains
 * one shared list, which both the per-frame update and the drawing order walk. Nested canvases
 * take their render mode and camera from their root, found by climbing the parents. UpdateCanvases
 * has to run before positions are converted, since the conversions read the transforms it sets.
 */
#include "platform/ui/Canvas.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/Screen.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

const Canvas* ParentCanvas(const Canvas& canvas) {
    // The search starts one object up so that a canvas is not found as its own parent, which would
    // keep the climbing loops below from ending.
    const SceneObject* parent = canvas.sceneObject().parent();
    return parent != nullptr ? parent->GetComponentInParent<Canvas>() : nullptr;
}

} // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return Enabled();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    // Closes the gap without reordering the rest, because enable order breaks ties when drawing.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* current = this;
    while (const Canvas* parent = ParentCanvas(*current)) {
        current = parent;
    }
    return *current;
}

const Canvas& Canvas::drawingCanvas() const {
    const Canvas* current = this;
    // Climbs until a canvas overrides the sorting or has no parent canvas. A plain canvas inside
    // an overriding one therefore draws with that one, not with the root.
    while (!current->overrideSorting) {
        const Canvas* parent = ParentCanvas(*current);
        if (parent == nullptr) {
            break;
        }
        current = parent;
    }
    return *current;
}

std::vector<Canvas*> Canvas::DrawingOrder() {
    std::vector<Canvas*> drawing;
    for (Canvas* canvas : Enabled()) {
        if (&canvas->drawingCanvas() == canvas) {
            drawing.push_back(canvas);
        }
    }
    // Canvases in the world first, then the overlays over them; each by sorting order.
    std::stable_sort(drawing.begin(), drawing.end(), [](const Canvas* a, const Canvas* b) {
        // The mode is asked of the root, as a nested canvas's own setting has no effect. A world
        // canvas with order 50 still comes before an overlay with order 0. Equal orders keep their
        // enable order because the sort is stable.
        const bool aOverlay = a->rootCanvas().renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->rootCanvas().renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) {
            return bOverlay;
        }
        return a->sortingOrder < b->sortingOrder;
    });
    return drawing;
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    Camera* camera = root.worldCamera.get();
    // A missing or disabled camera falls back to the main one. That can be null too, and the
    // canvas is then treated like an overlay.
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        camera = Camera::main();
    }
    return camera;
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    const Camera* camera = eventCamera();
    if (camera == nullptr) {
        return {world.x, world.y};
    }
    return glm::vec2(camera->WorldToScreenPoint(world));
}

bool Canvas::ScreenToLocal(const RectTransform& element, const glm::vec2& screen, glm::vec2& local) const {
    // Without a camera, world x and y are pixels, so the ray starts one unit before the screen
    // plane and runs straight along z.
    glm::vec3 origin(screen, -1.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (const Camera* camera = eventCamera()) {
        const Ray ray = camera->ScreenPointToRay(screen);
        origin = ray.origin;
        direction = ray.direction;
    }
    const glm::mat4 toLocal = glm::inverse(element.localToWorldMatrix());
    // In the element's own space its plane is z = 0. The w of 1 moves the origin with the element,
    // while the 0 keeps translation out of the direction.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
    // A ray nearly parallel to the plane would divide by almost zero. On either failure `local` is
    // left unchanged.
    if (std::abs(d.z) < 1e-6f) {
        return false;
    }
    // Solves o.z + t * d.z = 0: with o.z = -1 and d.z = 1, t is 1. A negative t means the plane
    // lies behind the ray's start.
    const float t = -o.z / d.z;
    if (t < 0.0f) {
        return false;
    }
    local = glm::vec2(o + d * t);
    return true;
}

void Canvas::Place() {
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->isActiveAndEnabled()) {
        scaleFactor = scaler->ScaleFactorFor(Screen::size());
    }
    // The floor keeps the division for the canvas size below from reaching zero.
    scaleFactor = std::max(scaleFactor, 1e-4f);
    if (renderMode == RenderMode::WorldSpace) {
        return;
    }
    RectTransform& rect = RectTransform::Ensure(*this);
    Rect pixels{0.0f, 0.0f, Screen::size().x, Screen::size().y};
    const Camera* camera = eventCamera();
    if (camera != nullptr) {
        pixels = camera->pixelRect();
    }
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    // Size in canvas units: 1920 by 1080 pixels at a scale factor of 2 give 960 by 540.
    rect.sizeDelta = pixels.size() / scaleFactor;
    Transform& own = transform();
    if (camera == nullptr) {
        // An overlay's world is the screen: one unit a pixel.
        own.SetPosition({pixels.center(), 0.0f});
        own.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        const glm::vec3 parentScale = own.parent() != nullptr ? own.parent()->lossyScale() : glm::vec3(1.0f);
        // Dividing by the parent's scale cancels it, so one canvas unit stays scaleFactor pixels
        // under a scaled parent.
        own.SetLocalScale(glm::vec3(scaleFactor) / parentScale);
        return;
    }
    const Transform& eye = camera->transform();
    // Keeps the plane from falling before the near plane; with perspective it is also kept within
    // the far plane.
    const float distance = camera->orthographic
                               ? std::max(planeDistance, camera->nearClipPlane)
                               : std::clamp(planeDistance, camera->nearClipPlane, camera->farClipPlane);
    // World height the camera sees at that distance. A 60 degree view at distance 100 gives 2 *
    // 100 * tan(30°), about 115.5.
    const float worldHeight = camera->orthographic
                                  ? 2.0f * camera->orthographicSize
                                  : 2.0f * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    own.SetPosition(eye.position() + eye.forward() * distance);
    own.SetRotation(eye.rotation());
    // World units per canvas unit, so that the canvas exactly fills the view: 115.5 over 1080
    // pixels at scale factor 1 is about 0.107. An empty view falls back to 1.
    const float unit = pixels.height > 0.0f ? worldHeight / pixels.height * scaleFactor : 1.0f;
    const glm::vec3 parentScale = own.parent() != nullptr ? own.parent()->lossyScale() : glm::vec3(1.0f);
    own.SetLocalScale(glm::vec3(unit) / parentScale);
}

void Canvas::UpdateCanvases() {
    for (Canvas* canvas : Enabled()) {
        // Nested canvases are laid out as part of their root's tree. Placing comes first because
        // it sets the size the layout works within.
        if (canvas->isRootCanvas()) {
            canvas->Place();
            LayoutPass::Run(canvas->sceneObject());
        }
    }
}

void RegisterCanvasTypes() {
    RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                            {"WorldSpace", RenderMode::WorldSpace}});
    RegisterClass<Canvas, Behaviour>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor);
}

} // namespace platform
