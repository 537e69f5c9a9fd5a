#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

/// Content bigger than its viewport, moved by dragging: it keeps gliding after a fling (inertia,
/// slowing by decelerationRate each second), and at its ends either stops (clamped), stretches
/// and springs back (elastic, over `elasticity` seconds) or goes on (unrestricted).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Units the content moves for one notch of a mouse wheel.
    float scrollSensitivity = 40.0f;
    SceneEvent onValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other) = default;

    glm::vec2 velocity() const { return _state->velocity; }
    void SetVelocity(glm::vec2 value) { _state->velocity = value; }
    /// Ends gliding and springing at once.
    void StopMovement();
    bool dragging() const { return _state->dragging; }
    /// 0 to 1 across the room the content has to move (0 at its left or bottom end).
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

    /// How far an overstretch of `overStretching` shows in a view this long: less and less.
    static float RubberDelta(float overStretching, float viewSize);

private:
    struct State {
        glm::vec2 velocity{0.0f};
        bool dragging = false;
        glm::vec2 pointerStart{0.0f};
        glm::vec2 contentStart{0.0f};
        glm::vec2 previousPosition{0.0f};
        bool hasPrevious = false;
        glm::vec2 springVelocity{0.0f};
    };
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    RectTransform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// What the content must move by to be back in bounds after moving by delta.
    glm::vec2 Offset(glm::vec2 delta) const;
    bool LocalPoint(const PointerEventData& eventData, glm::vec2& local) const;
    void SetContentPosition(glm::vec2 position);

    RunState<State> _state;
};

} // namespace platform
