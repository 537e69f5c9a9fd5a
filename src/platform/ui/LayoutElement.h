#pragma once

#include "platform/object/Behaviour.h"

namespace platform {

class RectTransform;

/// Sizes a layout group gives an element, where the element's own content would say otherwise
/// (a negative value leaves that size to the content); ignoreLayout takes it out of its group.
class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;
};

/// The sizes an element asks of its layout along one axis (0: width, 1: height): its layout
/// element's where set, else its group's, else its text's or sprite's.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    /// Whether a group lays this element out (active, not ignoring layout).
    static bool TakesPart(const RectTransform& rect);
};

} // namespace platform
