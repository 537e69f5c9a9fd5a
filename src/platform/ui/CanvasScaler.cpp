/*
 * Turns a screen size into the factor a canvas is scaled by, and registers the settings that
 * choose it for reflection. The factor is worked out afresh on each call from the current fields.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    // Sizes of zero or less also fall back to scaleFactor, because the code below divides by the
    // reference and takes logarithms of the ratios.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return scaleFactor;
    }
    const glm::vec2 ratio = screen / referenceResolution;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
        return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 have logarithms
    // 1 and -1, which blend to 0 and give a factor of 1, where a plain average would give 1.25.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), match));
}

void RegisterCanvasScalerTypes() {
    RegisterEnum<ScaleMode>("CanvasScaler.ScaleMode",
                            {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                             {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    RegisterEnum<ScreenMatchMode>("CanvasScaler.ScreenMatchMode",
                                  {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                   {"Expand", ScreenMatchMode::Expand},
                                   {"Shrink", ScreenMatchMode::Shrink}});
    RegisterClass<CanvasScaler, Behaviour>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

} // namespace platform
