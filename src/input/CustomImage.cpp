/*
 * Replaces an image's rectangular hit test with a square, diamond or circle centred on it. Raycast
 * brings the pointer and the image into the same space, measures the image there and compares the
 * distance with half its shorter side.
 */
#include "input/CustomImage.h"

#include "input/TypeRegistrations.h"
#include "platform/drawing/Camera.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::Tools {

bool CustomImage::Raycast(const glm::vec2& screen, const platform::Camera* eventCamera) const {
    if (raycastMode != RaycastMode::Square && raycastMode != RaycastMode::Diamond &&
        raycastMode != RaycastMode::Circle) {
        return Image::Raycast(screen, eventCamera);
    }
    // On an overlay canvas, or with no camera or canvas, the screen position is compared as it is;
    // otherwise it is converted to world space first.
    glm::vec2 p = screen;
    const platform::Canvas* owner = canvas();
    if (eventCamera != nullptr && owner != nullptr &&
        owner->renderMode != platform::RenderMode::ScreenSpaceOverlay) {
        p = glm::vec2(eventCamera->ScreenToWorldPoint(glm::vec3(screen, 0.0f)));
    }
    const platform::RectTransform& rect = rectTransform();
    const platform::Rect local = rect.rect();
    const glm::mat4 toWorld = rect.localToWorldMatrix();
    // The w of 0 keeps the translation out, since this is a size and not a point; the centre below
    // uses 1. The absolute value undoes a sign flipped by rotation or negative scale.
    const glm::vec4 half = toWorld * glm::vec4(local.width / 2.0f, local.height / 2.0f, 0.0f, 0.0f);
    Measured& measured = *_run;
    measured.size = glm::abs(glm::vec2(half));
    // The shorter side counts, so a 200 by 100 image at scale 1 has a radius of 50 and its outer
    // left and right parts are not hit.
    measured.radius = std::min(measured.size.x, measured.size.y);
    measured.center = glm::vec2(toWorld * glm::vec4(local.center(), 0.0f, 1.0f));
    const glm::vec2 d = p - measured.center;
    const float r = measured.radius;
    // With radius 50, an offset of (40, 30) hits the square, misses the diamond (70) and just hits
    // the circle (2500 <= 2500), as edges count as inside.
    switch (raycastMode) {
    case RaycastMode::Square:
        return std::abs(d.x) <= r && std::abs(d.y) <= r;
    case RaycastMode::Diamond:
        return std::abs(d.x) + std::abs(d.y) <= r;
    // Only Circle gets here, because the test at the top sent other modes to the base class.
    default:
        return d.x * d.x + d.y * d.y <= r * r;
    }
}

void RegisterCustomImageTypes() {
    platform::RegisterEnum<CustomImage::RaycastMode>(
        "Tamboro.Tools.CustomImage.RaycastMode", {{"Interractable", CustomImage::RaycastMode::Interractable},
                                                  {"Square", CustomImage::RaycastMode::Square},
                                                  {"Diamond", CustomImage::RaycastMode::Diamond},
                                                  {"Circle", CustomImage::RaycastMode::Circle}});
    platform::RegisterClass<CustomImage, platform::Image>("Tamboro.Tools.CustomImage")
        .Field("raycastMode", &CustomImage::raycastMode);
}

} // namespace Tamboro::Tools
