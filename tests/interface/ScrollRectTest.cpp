// A list taller than its viewport, dragged, flung and pulled past its ends.
#include "platform/ui/ScrollRect.h"

#include "InterfaceScene.h"
#include "platform/ui/Mask.h"

namespace {

using namespace platform;
using namespace interface_testing;

class ScrollRectTest : public InterfaceScene {
protected:
    ScrollRectTest() {
        Canvas* canvas = AddCanvas("Canvas");
        Image* view = Box(canvas->sceneObject(), "Viewport", {0, 0}, {200, 100});
        view->sceneObject().AddComponent<RectMask2D>();
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // 400 high, its top at the viewport's top: 300 units of room to scroll.
        content = &Box(view->sceneObject(), "Content", {0, 0}, {200, 400})->rectTransform();
        // With anchors and pivot at the top edge, anchoredPosition.y is simply the distance
        // scrolled: 0 shows the top, 400 - 100 = 300 the bottom. The expected positions below rest
        // on this.
        content->anchorMin = content->anchorMax = {0.5f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        scroll->content = content;
        // Its centre lies 25 below the viewport's top, which is 25 above the viewport's centre.
        // That is where the first test taps.
        RectTransform* item =
            RectTransform::Of(*AddButton(content->sceneObject(), "Item", {0, -25}, {180, 40}));
        item->anchorMin = item->anchorMax = {0.5f, 1.0f};
    }
    /// Presses at the viewport's centre and drags by the given distance in steps of 10.
    void Drag(float distance, bool release = true) {
        Press({0, 0});
        const float step = distance < 0 ? -10.0f : 10.0f;
        for (float y = step; std::abs(y) <= std::abs(distance); y += step) {
            MoveTo({0, y});
        }
        if (release) {
            Release({0, distance});
        }
    }
    float Position() const { return content->anchoredPosition.y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerAndATapStillClicksWhatIsOnIt) {
    scroll->inertia = false;
    Tap({0, 25});
    EXPECT_EQ(Take(), Lines{"Item clicked"});

    Drag(80);
    // The first step of 10 only starts the drag. The content follows from there, so 80 units of
    // finger give 70 of scrolling.
    EXPECT_NEAR(Position(), 80 - 10, 0.01f) << "from where the drag began, past the threshold";
    EXPECT_EQ(Take(), Lines{}) << "a drag is no click";
    StepSeconds(0.5f);
    EXPECT_NEAR(Position(), 70, 0.01f) << "no gliding without inertia";
    // The normalized position runs from 1 at the top to 0 at the bottom: 70 of 300 units gives
    // about 0.767.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 70.0f / 300.0f, 1e-3f);
}

TEST_F(ScrollRectTest, AFlingGlidesAndSlowsDown) {
    Drag(120);
    const float released = Position();
    // The drag ends while still moving, so the speed must survive the release for the glide to
    // start.
    ASSERT_GT(scroll->velocity().y, 100.0f);
    StepFrames(10);
    const float later = Position();
    const float speed = scroll->velocity().y;
    EXPECT_GT(later, released);
    StepFrames(10);
    EXPECT_LT(scroll->velocity().y, speed);
    StepSeconds(5.0f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(Position(), 300.0f + 0.5f) << "it comes to rest inside its room";
}

TEST_F(ScrollRectTest, PastItsEndTheContentStretchesAndSpringsBackOrStopsWhenClamped) {
    scroll->inertia = false;
    Drag(-110, false);
    // The finger has gone 100 units past the threshold. The elastic end lets the content follow,
    // but by less than that.
    const float pulled = Position();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f) << "stretched less than the finger moved";
    Release({0, -110});
    StepSeconds(1.0f);
    EXPECT_NEAR(Position(), 0.0f, 0.5f);

    scroll->movementType = MovementType::Clamped;
    Drag(-110, false);
    EXPECT_NEAR(Position(), 0.0f, 1e-3f);
    Release({0, -110});
    // Zero is the bottom end, so the content must stand at its full 300 units.
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_NEAR(Position(), 300.0f, 0.01f) << "the bottom end";
    EXPECT_GT(ScrollRect::RubberDelta(50.0f, 100.0f), 0.0f);
    // The stretch stays below the view's size of 100 even when the pull is five times as long.
    EXPECT_LT(ScrollRect::RubberDelta(500.0f, 100.0f), 100.0f);
}

} // namespace

namespace {

TEST_F(ScrollRectTest, TheMouseWheelOverTheViewScrollsIt) {
    scroll->movementType = MovementType::Clamped;
    // For a scroll event the point carries the turn of the wheel, not a place. The place comes
    // from the last MoveTo.
    auto wheel = [this](glm::vec2 notches) {
        input().Push({InputEvent::Kind::MouseScroll, 0, notches, Key::Unknown});
        StepFrames(1);
    };
    MoveTo({0, 0});
    wheel({0, -1});
    wheel({0, -1});
    EXPECT_NEAR(Position(), 2 * scroll->scrollSensitivity, 0.01f) << "turned towards the user: what is below";
    // Five notches back against two forward would overshoot the top, so this checks the clamping
    // as well as the direction.
    wheel({0, 5});
    EXPECT_NEAR(Position(), 0.0f, 0.01f) << "clamped at the top";
    wheel({1, 0});
    EXPECT_NEAR(Position(), scroll->scrollSensitivity, 0.01f) << "a column takes a sideways turn too";

    // The viewport reaches only 100 units sideways and 50 up from the centre, so this point is
    // outside it.
    MoveTo({300, 250});
    wheel({0, -1});
    EXPECT_NEAR(Position(), scroll->scrollSensitivity, 0.01f) << "not over the view";
}

} // namespace
