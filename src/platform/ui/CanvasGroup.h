#pragma once

#include "platform/object/Behaviour.h"

namespace platform {

class Component;

/// Fades, disables or lets clicks through a whole branch of an interface tree. Groups multiply
/// with the groups above them up to one that ignores its parents.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    /// What the groups above an element (its own object included) allow.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const Component& element);
};

} // namespace platform
