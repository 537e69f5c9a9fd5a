#pragma once

#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

namespace platform {

/// The colours a control's graphic is tinted with in each of its states.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

/// The animator triggers a control sets in each of its states.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

/// Where the arrow keys lead from a control: the nearest control in that direction on screen
/// (automatic, or along one axis), or the ones named (explicit).
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Object> selectOnUp;
    Ref<Object> selectOnDown;
    Ref<Object> selectOnLeft;
    Ref<Object> selectOnRight;
};

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class Transition { None = 0, ColorTint = 1, Animation = 2 };

/// A control that can be pointed at, pressed and selected: it shows its state by tinting its
/// target graphic or by its animator's triggers, and leads the arrow keys on to its neighbours.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    AnimationTriggers animationTriggers;
    Ref<Graphic> targetGraphic;
    Navigation navigation;

    Selectable() = default;
    Selectable(const Selectable& other) = default;

    /// Interactable itself and under every group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState currentSelectionState() const;
    /// Selects it through the current event system.
    void Select();

    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    /// The nearest interactable control in a screen direction, by the engine's rule.
    Selectable* FindSelectable(glm::vec2 direction) const;

    /// Every live selectable, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();
    /// The interactable control nearest the top left of the screen.
    static Selectable* FirstOnScreen();
    /// The centre of its rectangle on screen.
    glm::vec2 screenCenter() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    /// Shows the current state; instant skips the colour fade.
    void RefreshState(bool instant);
    void Navigate(AxisEventData& eventData, Selectable* target);

private:
    struct State {
        bool hovered = false;
        bool pressed = false;
        bool selected = false;
        bool shownValid = false;
        SelectionState shown = SelectionState::Normal;
        bool interactableShown = true;
    };
    Selectable* Explicit(const Ref<Object>& target) const;

    RunState<State> _state;
};

} // namespace platform
