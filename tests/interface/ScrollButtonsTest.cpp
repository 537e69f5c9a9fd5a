// Repeatable buttons in a scrolling list, shaped hit areas and a scroller whose drag is cut,
// driven by pointer events through the event system.
#include "InterfaceScene.h"
#include "input/BackButtonThroughUI_ButtonRepeatable.h"
#include "input/ButtonRepeatable.h"
#include "input/CustomImage.h"
#include "input/CustomScroller.h"
#include "platform/ui/Mask.h"

namespace {

using namespace platform;
using namespace interface_testing;
using Tamboro::Tools::ButtonRepeatable;
using Tamboro::Tools::CustomImage;
using Tamboro::Tools::CustomScroller;

// Holds the scene the tests share: a viewport of 200 by 100 around {0, 0} with the top of a list
// 400 tall and one button. The tests press at fixed points, so they depend on this layout.
class ScrollButtonsTest : public InterfaceScene {
protected:
    ScrollButtonsTest() {
        canvas = AddCanvas("Canvas");
        Image* view = Box(canvas->sceneObject(), "Viewport", {0, 0}, {200, 100});
        view->sceneObject().AddComponent<RectMask2D>();
        scroller = view->sceneObject().AddComponent<CustomScroller>();
        // Without inertia the list stops with the pointer, so its position can be compared exactly
        // after a release.
        scroller->horizontal = false;
        scroller->inertia = false;
        content = &Box(view->sceneObject(), "Content", {0, 0}, {200, 400})->rectTransform();
        // Hung from the viewport's top edge, the content is at 0 when its top shows, and its y
        // grows as the list scrolls on.
        content->anchorMin = content->anchorMax = {0.5f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        scroller->content = content;
        listed = Repeatable(content->sceneObject(), "Listed", {0, -25});
        // The button hangs from the content's top too: 25 below the viewport's edge at 50 puts its
        // middle at y 25 and its body from 5 to 45.
        RectTransform::Of(*listed)->anchorMin = RectTransform::Of(*listed)->anchorMax = {0.5f, 1.0f};
        StepFrames(1);
    }

    /// A repeatable button writing its events into lines.
    ButtonRepeatable* Repeatable(SceneObject& parent, const std::string& name, glm::vec2 center) {
        RectTransform* rect = Element(parent, name, center, {180, 40});
        rect->sceneObject().AddComponent<Image>();
        auto* button = rect->sceneObject().AddComponent<ButtonRepeatable>();
        // Makes a listener that adds a line such as "Listed down". Name and event are captured by
        // copy, since the listener runs after this call has returned.
        auto log = [this, name](const std::string& what) {
            return [this, name, what] { lines.push_back(name + " " + what); };
        };
        button->onClick.AddListener(log("clicked"));
        button->onPointerDown.AddListener(log("down"));
        button->onPointerUp.AddListener(log("up"));
        button->onPointerExit.AddListener(log("exit"));
        button->onBeginDrag.AddListener(log("drag"));
        return button;
    }
    float Position() const { return content->anchoredPosition.y; }

    Canvas* canvas = nullptr;
    CustomScroller* scroller = nullptr;
    RectTransform* content = nullptr;
    ButtonRepeatable* listed = nullptr;
};

TEST_F(ScrollButtonsTest, InAListASwipeScrollsAHeldPressPressesAndAQuickTapClicks) {
    // The test never sets the container: the button must have found the scroller above it, or the
    // delay tried below would not apply.
    ASSERT_EQ(listed->container.get(), scroller);
    struct Case {
        const char* what;
        float holdBefore;
        float drag;
        float scrolled;
        Lines lines;
    };
    // The holds must lie on either side of the button's delay. A swipe of 60 in six moves scrolls
    // 50, so one move of 10 does not scroll the list.
    const Case cases[] = {
        // Within the delay: the list scrolls, the button is let go without a press or a click.
        {"a swipe", 0.0f, 60.0f, 50.0f, {"Listed up"}},
        // The timer finds the finger lifted: no press, but the release and the click.
        {"a quick tap", 0.03f, 0.0f, 0.0f, {"Listed up", "Listed clicked"}},
        // Held past the delay: a press, and the drag after it is the button's, not the list's.
        {"a held press", 0.2f, 60.0f, 0.0f, {"Listed down", "Listed drag", "Listed exit", "Listed up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content->anchoredPosition = {0.0f, 0.0f};
        StepFrames(1);
        Take();
        Press({0, 25});
        StepSeconds(c.holdBefore);
        // With a drag of 0 there is no move at all. Dragged by 60 the pointer ends at y 85, above
        // the button's top at 45, so the held press also logs an exit.
        for (float y = 10.0f; y <= c.drag; y += 10.0f) {
            MoveTo({0, 25 + y});
        }
        Release({0, 25 + c.drag});
        EXPECT_NEAR(Position(), c.scrolled, 0.01f);
        EXPECT_EQ(Take(), c.lines);
        EXPECT_FALSE(listed->pressed());
        EXPECT_FALSE(listed->dragContainer());
    }
}

TEST_F(ScrollButtonsTest, OutsideAListAPressIsAtOnceAndSlidingAcrossPressesAndReleases) {
    ButtonRepeatable* alone = Repeatable(canvas->sceneObject(), "Alone", {0, -200});
    StepFrames(1);
    EXPECT_EQ(alone->container.get(), nullptr);
    Press({0, -200});
    EXPECT_EQ(Take(), Lines{"Alone down"}) << "no list to wait for";
    Release({0, -200});
    Take();

    // A finger that lands beside it and slides over it and off it.
    alone->hoverIsPress = true;
    alone->unhoverIsRelease = true;
    // The button reaches from -90 to 90 across, so the pointer goes down outside it, jumps onto
    // its middle and then off the other side.
    Press({150, -200});
    MoveTo({0, -200});
    MoveTo({-150, -200});
    Release({-150, -200});
    const Lines slid = Take();
    EXPECT_EQ(std::count(slid.begin(), slid.end(), "Alone down"), 1) << ::testing::PrintToString(slid);
    EXPECT_NE(std::find(slid.begin(), slid.end(), "Alone exit"), slid.end());
    EXPECT_NE(std::find(slid.begin(), slid.end(), "Alone up"), slid.end());
}

TEST_F(ScrollButtonsTest, ClearingShouldDragCutsTheRunningDragAndItsEndSetsItBack) {
    int begun = 0, ended = 0;
    scroller->onDragBegin.AddListener([&] { ++begun; });
    scroller->onDragEnd.AddListener([&] { ++ended; });
    // At y -30 the pointer is below the button, so the list itself takes the press and its drag.
    Press({60, -30});
    MoveTo({60, -10});
    MoveTo({60, 10});
    ASSERT_TRUE(scroller->dragging);
    const float before = Position();
    // The scroller acts on the cleared flag at the move to 40. The position was taken before, so
    // neither that move nor the one to 60 may shift the list.
    scroller->shouldDrag = false;
    MoveTo({60, 40});
    EXPECT_FALSE(scroller->dragging);
    EXPECT_EQ(ended, 1) << "cut at its next movement";
    MoveTo({60, 60});
    EXPECT_NEAR(Position(), before, 0.01f) << "a cut drag no longer moves the list";
    Release({60, 60});
    EXPECT_TRUE(scroller->shouldDrag) << "the end of the platform's drag sets it back";
    EXPECT_EQ(begun, 1);
}

TEST_F(ScrollButtonsTest, ShapedHitAreasAreCentredAndSizedByTheSmallerHalfExtent) {
    RectTransform* rect = Element(canvas->sceneObject(), "Shape", {200, 150}, {200, 100});
    auto* image = rect->sceneObject().AddComponent<CustomImage>();
    StepFrames(1);
    struct Case {
        CustomImage::RaycastMode mode;
        glm::vec2 offset;
        bool hit;
    };
    using Mode = CustomImage::RaycastMode;
    // The half extents are 100 and 50, so the shapes reach 50 from the centre. {36, 36} is about
    // 50.9 away, just outside the circle. The diamond adds both offsets: 25 + 25 is still on its
    // edge, 30 + 30 is out. Interractable takes the whole rectangle, so 90 across hits.
    const Case cases[] = {
        {Mode::Circle, {50, 0}, true},        {Mode::Circle, {0, -50}, true},
        {Mode::Circle, {60, 0}, false},       {Mode::Circle, {36, 36}, false},
        {Mode::Square, {49, 49}, true},       {Mode::Square, {70, 0}, false},
        {Mode::Diamond, {25, 25}, true},      {Mode::Diamond, {30, 30}, false},
        {Mode::Interractable, {90, 0}, true}, {Mode::Interractable, {0, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(c.mode)) + " at " +
                     std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        image->raycastMode = c.mode;
        EXPECT_EQ(image->Raycast(Screen(glm::vec2(200, 150) + c.offset), nullptr), c.hit);
    }
    EXPECT_FLOAT_EQ(image->radius(), 50.0f);
    EXPECT_EQ(image->size(), glm::vec2(100, 50));
    image->raycastMode = Mode::Circle;
    EXPECT_EQ(TopHit({200 + 90, 150}), "") << "outside the circle the event system finds nothing";
    EXPECT_EQ(TopHit({200, 150 + 45}), "Shape");
}

TEST_F(ScrollButtonsTest, TheBackKeyPressesReleasesOrLeavesAsItsFlagsSay) {
    auto* back = listed->sceneObject().AddComponent<Tamboro::Tools::BackButtonThroughUI_ButtonRepeatable>();
    back->buttonExit = listed;
    back->callOnPointerDown = true;
    back->callOnPointerExit = true;
    Take();
    // Resolves without a key event. With the down and exit flags set, the button must log these
    // two in this order, and no release or click.
    back->ManualResolve();
    EXPECT_EQ(Take(), (Lines{"Listed down", "Listed exit"}));
}

} // namespace
