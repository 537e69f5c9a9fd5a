#pragma once

#include "platform/object/Behaviour.h"

#include <glm/glm.hpp>

namespace platform {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

/// Sizes its canvas for the screen: a constant factor, or a reference resolution scaled to the
/// screen (matching its width, its height or a blend of the two in log space, or the larger or
/// smaller of the two ratios).
class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0.0f;

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    float ScaleFactorFor(glm::vec2 screen) const;
};

} // namespace platform
