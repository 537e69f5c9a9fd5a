#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace platform {

/// A control that runs its onClick list when clicked (pressed and released on it), or when
/// Enter or Space is pressed while it is selected.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    SceneEvent onClick;

    Button() = default;
    Button(const Button& other) = default;

    /// What a click does, when the button is live and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

} // namespace platform
