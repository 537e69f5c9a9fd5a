#pragma once

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <glm/glm.hpp>

namespace platform {

class Camera;
class Graphic;

/// What a hit test found: the graphic on top under a point, and where.
struct RaycastResult {
    SceneObject* gameObject = nullptr;
    const Graphic* graphic = nullptr;
    glm::vec2 screenPosition{0.0f};
    /// Canvas sorting order and hierarchy depth of the drawing, for tests and debugging.
    int sortingOrder = 0;
    int drawIndex = 0;
    bool isValid() const { return gameObject != nullptr; }
};

/// An interface event that can be used up so later handlers leave it.
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

/// One pointer (a finger, or the mouse as -1) as the event system follows it from press to
/// release. Positions are screen pixels, origin at the bottom left.
struct PointerEventData : BaseEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    /// What the pointer is over, what it pressed (the handler of the press), and what it drags.
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The camera of the canvas pressed; null for an overlay.
    Camera* pressEventCamera = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag starts only past the event system's threshold; a handler may turn that off.
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;
    double clickTime = 0.0;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::None;
};

} // namespace platform
