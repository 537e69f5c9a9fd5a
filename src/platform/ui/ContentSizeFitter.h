#pragma once

#include "platform/object/Behaviour.h"
#include "platform/ui/LayoutController.h"

namespace platform {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

/// Makes its object as wide or as high as its content asks (a text's size, or a group's from its
/// children), whatever its anchors.
class ContentSizeFitter final : public Behaviour, public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;

    void ApplyLayout() override;
    bool setsOwnSize() const override { return true; }
};

} // namespace platform
