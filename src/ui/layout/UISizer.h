#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace Tamboro::Tools {

/// Widens its element to the width of another rectangle, keeping its proportions; it never
/// shrinks below the size it had when created.
class UISizer : public platform::Behaviour {
public:
    platform::Ref<platform::RectTransform> parentToFit;
    platform::Ref<platform::RectTransform> thisTransform;
    glm::vec2 originalSize{0.0f};
    float ratio = 0.0f;

    UISizer() = default;
    UISizer(const UISizer& other) = default;

    void Awake() override;
    void Update() override;
};

} // namespace Tamboro::Tools
