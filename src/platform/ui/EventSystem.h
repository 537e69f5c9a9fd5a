#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace platform {

/// Turns the frame's pointers and keys into interface events: each finger and the mouse (pointer
/// -1) is hit-tested every frame; presses, releases, clicks (down and up on the same control),
/// enters, exits and drags (past a threshold in pixels, scaled by the screen's density) go to the
/// first handler up the hierarchy. Arrow keys move the selection between selectables, Enter or
/// Space presses the selected one, the back key (Escape, a gamepad's B) cancels; a gamepad's pad or
/// left stick and A are arrows and Enter. A ring shows the selection once keys are used. While a
/// `NavigationBlock` holds, keys do nothing and presses keep the selection.
class EventSystem final : public Behaviour {
public:
    int pixelDragThreshold = 10;
    Ref<SceneObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;

    EventSystem() = default;
    EventSystem(const EventSystem& other) = default;

    /// The event system that runs the interface (the last enabled); null when there is none.
    static EventSystem* current();

    /// Whether the pointer (a finger id, or -1, -2, -3 for the mouse buttons) is over an element
    /// that takes hits, now.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    SceneObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(SceneObject* selected);
    /// The selected object while it should show the focus ring (after keys were used).
    SceneObject* focusRingTarget() const;
    /// The drag threshold in pixels for this screen.
    float dragThreshold() const;
    /// The pointer's state as last processed; null when it is not down or known.
    const PointerEventData* pointer(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct State {
        std::map<int, PointerEventData> pointers;
        Ref<SceneObject> selected;
        bool ring = false;
    };

    void ProcessPointer(PointerEventData& data, const glm::vec2& position, bool down, bool up, bool hovers);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data);
    void Drag(PointerEventData& data);
    static void EnterAndExit(PointerEventData& data, SceneObject* target);
    void Navigate();

    RunState<State> _state;
};

} // namespace platform
