// Sliders, toggles and buttons as a child or a keyboard uses them.
#include "InterfaceScene.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

using namespace platform;
using namespace interface_testing;

/// Takes the values controls pass through their event lists.
class ValueSink : public Behaviour {
public:
    std::vector<float> volumes;
    std::vector<bool> states;
    void SetVolume(float value) { volumes.push_back(value); }
    void SetState(bool value) { states.push_back(value); }
};
// Event calls name their operation as text, so these strings must match the ones the tests put
// into onValueChanged. At namespace scope the registration runs before the tests do.
const auto sinkRegistration = RegisterClass<ValueSink, Behaviour>("InterfaceTest.ValueSink")
                                  .Operation("SetVolume", &ValueSink::SetVolume)
                                  .Operation("SetState", &ValueSink::SetState);

class ControlsTest : public InterfaceScene {
protected:
    // Both exist before a test body runs, so the slider helper and the tests can hang controls on
    // the canvas and point events at the sink.
    ControlsTest() {
        canvas = AddCanvas("Canvas");
        sink = CreateObject("Sink")->AddComponent<ValueSink>();
    }

    /// A 200-wide slider at the centre, with its fill and handle.
    Slider* AddSlider() {
        Image* track = Box(canvas->sceneObject(), "Slider", {0, 0}, {200, 40});
        auto* slider = track->sceneObject().AddComponent<Slider>();
        // The fill starts without a size and is stretched over its parent; from then on the slider
        // sets its width by moving the anchors.
        RectTransform* fill = &Box(track->sceneObject(), "Fill", {0, 0}, {0, 0})->rectTransform();
        fill->StretchToParent();
        RectTransform* handle = &Box(track->sceneObject(), "Handle", {0, 0}, {20, 40})->rectTransform();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.calls().push_back({sink, "SetVolume", {}});
        return slider;
    }

    Canvas* canvas = nullptr;
    ValueSink* sink = nullptr;
};

// The track spans x -100 to 100, so a press at 50 gives (50 + 100) / 200 = 0.75. The move to -100
// gives 0, and the one to -300 is clamped to 0 as well; since the value stays the same, nothing
// more is passed on.
TEST_F(ControlsTest, ASliderFollowsThePressAndTheDragAndPassesItsValue) {
    Slider* slider = AddSlider();
    Press({50, 0});
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    MoveTo({-100, 0});
    MoveTo({-300, 0});
    Release({-300, 0});
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_EQ(sink->volumes, (std::vector<float>{0.75f, 0.0f})) << "a value passes once, when it changes";

    // The fill reaches the value and the handle sits on it.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.25f);
    StepFrames(1);
    // The value 0.25 lies at -100 + 0.25 * 200 = -50, and half of the 20 wide handle reaches 10
    // further left.
    EXPECT_NEAR(slider->handleRect->GetWorldCorners()[0].x, Screen({-50 - 10, 0}).x, 0.01f);
}

TEST_F(ControlsTest, SliderValuesAreClampedRoundedAndReversed) {
    Slider* slider = AddSlider();
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value, 3.0f);
    slider->SetValue(42.0f);
    EXPECT_FLOAT_EQ(slider->value, 10.0f);

    // Counted from the right end, the press at 50 is (100 - 50) / 200 = 0.25 of the range, which
    // is 2.5 and rounds up to 3.
    slider->direction = SliderDirection::RightToLeft;
    Press({50, 0});
    Release({50, 0});
    EXPECT_FLOAT_EQ(slider->value, 3.0f) << "a quarter from the right end of 0..10, rounded";
}

// Both toggles report to the same sink, so the recorded states show the order too: the group turns
// the old toggle off before the new one reports that it is on.
TEST_F(ControlsTest, AToggleFlipsAndAGroupKeepsOneOn) {
    auto* group = CreateObject("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<Image*> ticks;
    for (int i = 0; i < 2; ++i) {
        Image* box = Box(canvas->sceneObject(), "Toggle" + std::to_string(i), {i * 150.0f, 0}, {100, 100});
        Image* tick = Box(box->sceneObject(), "Tick", {0, 0}, {50, 50});
        auto* toggle = box->sceneObject().AddComponent<Toggle>();
        toggle->graphic = tick;
        toggle->isOn = i == 0;
        toggle->group = group;
        toggle->onValueChanged.calls().push_back({sink, "SetState", {}});
        toggles.push_back(toggle);
        ticks.push_back(tick);
    }
    // The ticks follow isOn, which was set directly, so a frame passes before they are checked.
    StepFrames(1);
    EXPECT_FALSE(ticks[1]->enabled()) << "the tick shows only while on";

    Tap({150, 0});
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[1]->isOn);
    EXPECT_TRUE(ticks[1]->enabled());
    EXPECT_EQ(sink->states, (std::vector<bool>{false, true}));

    // Tapping the toggle that is on would leave the group with none, so it is refused until
    // allowSwitchOff is set.
    Tap({150, 0});
    EXPECT_TRUE(toggles[1]->isOn) << "the group keeps one on";
    group->allowSwitchOff = true;
    Tap({150, 0});
    EXPECT_FALSE(toggles[1]->isOn);
}

// The control is blocked in two ways: by its own flag, and by a group on the canvas above it while
// its own flag is on again. Each Tap is followed by Take, so the final line comes from the last
// tap alone.
TEST_F(ControlsTest, ANonInteractableControlOrGroupTakesNoClickAndShowsDisabled) {
    Button* button = AddButton(canvas->sceneObject(), "Play", {0, 0});
    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    // Gives the change of colour time to finish before the tint is compared with the disabled
    // colour.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(button->targetGraphic->tint().a, button->colors.disabledColor.a);

    button->SetInteractable(true);
    auto* group = canvas->sceneObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(Take(), Lines{});
    group->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(Take(), Lines{"Play clicked"});
}

// The first key only selects, and the later ones move. Right at the end of the row stays where it
// is. Up from Below, at x = 20, goes to Middle, which is 20 units off to the side, while Left is
// 220 off and Right 180.
TEST_F(ControlsTest, ArrowKeysMoveBetweenControlsOnScreenAndEnterPresses) {
    // Three in a row, one below the middle one.
    AddButton(canvas->sceneObject(), "Left", {-200, 100});
    AddButton(canvas->sceneObject(), "Middle", {0, 100});
    AddButton(canvas->sceneObject(), "Right", {200, 100});
    AddButton(canvas->sceneObject(), "Below", {20, -100});
    StepFrames(1);
    // Looks the selection up at each call and turns a missing one into "none", so a failed step is
    // reported as text instead of reading a null object.
    auto selected = [this] {
        SceneObject* object = events->currentSelectedGameObject();
        return object != nullptr ? object->name() : std::string("none");
    };

    PressKey(Key::Down);
    EXPECT_EQ(selected(), "Left") << "the first key selects the control at the top left";
    const std::pair<Key, const char*> walk[] = {
        {Key::Right, "Middle"}, {Key::Right, "Right"}, {Key::Right, "Right"},
        {Key::Down, "Below"},   {Key::Up, "Middle"},   {Key::Left, "Left"},
    };
    for (const auto& [key, expected] : walk) {
        PressKey(key);
        EXPECT_EQ(selected(), expected);
    }
    PressKey(Key::Return);
    EXPECT_EQ(Take(), Lines{"Left clicked"});
    PressKey(Key::Space);
    EXPECT_EQ(Take(), Lines{"Left clicked"});
}

TEST_F(ControlsTest, TheFocusRingShowsAfterKeysAndGoesWithAPointerPress) {
    Button* play = AddButton(canvas->sceneObject(), "Play", {0, 0}, {200, 100});
    StepFrames(1);
    // Tells whether the last recorded frame ends with a ring that reaches past both sides of the
    // 200 wide button.
    auto ringDrawn = [this] {
        // The ring is the last thing drawn, in the lantern yellow, around the control.
        const auto calls = backend.drawCalls();
        if (calls.empty()) {
            return false;
        }
        // Plain colour like the button, it may share the button's call.
        const auto& last = *calls.back();
        const auto lantern = [](const Color& c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.5f; };
        if (last.indices.empty() ||
            !lantern(last.vertices[static_cast<std::size_t>(last.indices.back())].color)) {
            return false;
        }
        // The call may hold the button's vertices too, so only those in the ring's colour are
        // measured. The check above found at least one, so the start values do not survive.
        float left = 1e9f;
        float right = -1e9f;
        for (const auto& vertex : last.vertices) {
            if (lantern(vertex.color)) {
                left = std::min(left, vertex.position.x);
                right = std::max(right, vertex.position.x);
            }
        }
        return left < Screen({-100, 0}).x && right > Screen({100, 0}).x;
    };
    EXPECT_FALSE(ringDrawn());
    PressKey(Key::Right);
    EXPECT_EQ(events->focusRingTarget(), &play->sceneObject());
    EXPECT_TRUE(ringDrawn());

    Tap({0, 0});
    EXPECT_EQ(events->focusRingTarget(), nullptr);
    EXPECT_FALSE(ringDrawn());
}

// Right lies on the slider's axis and raises the value by a tenth of its 0 to 1 range. Down does
// not, so it moves the selection to the button below.
TEST_F(ControlsTest, ASelectedSliderTakesTheArrowsOfItsAxisAndPassesTheOthersOn) {
    Slider* slider = AddSlider();
    AddButton(canvas->sceneObject(), "Below", {0, -150});
    slider->SetValue(0.5f);
    StepFrames(1);
    slider->Select();
    PressKey(Key::Right);
    EXPECT_FLOAT_EQ(slider->value, 0.6f);
    PressKey(Key::Down);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Below");
}

} // namespace
