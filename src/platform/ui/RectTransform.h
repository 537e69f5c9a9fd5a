#pragma once

#include "platform/math/Rect.h"
#include "platform/object/Component.h"

#include <array>
#include <glm/glm.hpp>

namespace platform {

/// The rectangle of an interface element, placed in its parent's rectangle: the anchors are
/// fractions of the parent's rectangle, the size is the anchors' span plus sizeDelta, and the
/// pivot (a fraction of its own rectangle) sits at anchoredPosition from the anchors' reference
/// point. The object's Transform keeps its rotation and scale; its position follows the anchors.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    /// The rectangle in its own space: the pivot at the origin.
    Rect rect() const;
    /// The rectangle of the parent element; null at the top of an interface tree.
    RectTransform* parentRect() const;
    /// The element's own space to the world, from the anchors down (the transform's position is
    /// brought in line with them).
    glm::mat4 localToWorldMatrix() const;
    /// Lower left, upper left, upper right, lower right, in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    /// Stretches to the parent's rectangle (anchors 0 to 1, no offsets).
    void StretchToParent();
    /// Sets the size along one axis (0: width, 1: height) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Writes the position the anchors give into the transform.
    void ApplyToTransform() const;

    /// The rect transform of the component's object, if it has one; Ensure adds one when not.
    static RectTransform* Of(const Component& component);
    static RectTransform& Ensure(Component& component);

private:
    glm::vec2 PivotInParent(const Rect& parent) const;
};

} // namespace platform
