// Which element a point hits, and the pointer events that follow from presses, moves and releases.
#include "InterfaceScene.h"
#include "platform/drawing/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Mask.h"

namespace {

using namespace platform;
using namespace interface_testing;

class HitTestTest : public InterfaceScene {};

/// Writes every pointer event it hears as "name Event".
class Listener : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Must be set before the first event, since Write dereferences it unchecked. The tests point
    // it at the scene's own lines, so Take hands these events back in the order they came.
    Lines* lines = nullptr;
    void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(PointerEventData&) override { Write("Exit"); }
    void OnPointerDown(PointerEventData&) override { Write("Down"); }
    void OnPointerUp(PointerEventData&) override { Write("Up"); }
    void OnPointerClick(PointerEventData&) override { Write("Click"); }

private:
    void Write(const std::string& what) { lines->push_back(name() + " " + what); }
};

/// Takes drags, as a scroll view does, writing them.
class DragTaker : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Needs to be set before a drag begins, for the same reason as in Listener. Sharing the
    // scene's lines puts drags and button clicks in one record, so a stray click would show up
    // beside them.
    Lines* lines = nullptr;
    void OnBeginDrag(PointerEventData&) override { lines->push_back(name() + " BeginDrag"); }
    void OnDrag(PointerEventData&) override { lines->push_back(name() + " Drag"); }
    void OnEndDrag(PointerEventData&) override { lines->push_back(name() + " EndDrag"); }
};

TEST_F(HitTestTest, TheTopHitFollowsCanvasOrderThenHierarchyOrder) {
    Canvas* low = AddCanvas("Low", 0);
    Canvas* high = AddCanvas("High", 5);
    Box(low->sceneObject(), "LowBox", {0, 0}, {200, 200});
    Image* under = Box(high->sceneObject(), "Under", {50, 0}, {100, 100});
    Box(under->sceneObject(), "Child", {0, 0}, {40, 40});
    Box(high->sceneObject(), "Later", {100, 0}, {60, 60});

    // Along x, LowBox covers -100 to 100, Under 0 to 100, Child 30 to 70 and Later 70 to 130. So
    // -80 meets LowBox alone, 20 meets Under over LowBox, 90 is past Child but inside both Under
    // and Later, and 300 is clear of them all.
    EXPECT_EQ(TopHit({-80, 0}), "LowBox");
    EXPECT_EQ(TopHit({20, 0}), "Under");
    EXPECT_EQ(TopHit({50, 0}), "Child");
    EXPECT_EQ(TopHit({90, 0}), "Later") << "a later sibling is drawn over an earlier one's children";
    EXPECT_EQ(TopHit({300, 0}), "");

    // Every hit is listed, top first.
    const auto hits = GraphicRaycaster::RaycastAll(Screen({50, 0}));
    // Later starts at x = 70, so the point at 50 meets just Child, Under and LowBox. The assertion
    // ends the test on a wrong count, before the indexes below could run past the end.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].gameObject->name(), "Under");
    EXPECT_EQ(hits[2].gameObject->name(), "LowBox");

    // Now below Low's order of 0, so the same point that gave Under gives LowBox. No frame is
    // stepped: the raycast uses the order as it stands when called.
    high->sortingOrder = -1;
    EXPECT_EQ(TopHit({20, 0}), "LowBox");
}

TEST_F(HitTestTest, ANestedCanvasTakesItsOwnPlaceOnlyWhenItOverridesTheSorting) {
    Canvas* low = AddCanvas("Low", 0);
    Canvas* high = AddCanvas("High", 5);
    Box(high->sceneObject(), "HighBox", {0, 0}, {200, 200});
    RectTransform* popupRect = Element(low->sceneObject(), "Popup", {0, 0}, {100, 100});
    // The nested canvas sits under Low, whose order is 0. Its own order of 10 would beat High's 5,
    // but it has no effect until overrideSorting is set.
    Canvas* popup = popupRect->sceneObject().AddComponent<Canvas>();
    popup->sortingOrder = 10;
    Box(popupRect->sceneObject(), "PopupBox", {0, 0}, {100, 100});

    EXPECT_EQ(TopHit({0, 0}), "HighBox") << "drawn with the low canvas";
    popup->overrideSorting = true;
    EXPECT_EQ(TopHit({0, 0}), "PopupBox");
    // The drawing order runs from bottom to top, so the canvas drawn last is the one whose
    // elements are hit first.
    EXPECT_EQ(Canvas::DrawingOrder().back(), popup);
}

TEST_F(HitTestTest, TargetsGroupsAndPaddingDecideWhatTakesAHit) {
    Canvas* canvas = AddCanvas("Canvas");
    Box(canvas->sceneObject(), "Back", {0, 0}, {400, 400});
    Image* front = Box(canvas->sceneObject(), "Front", {0, 0}, {100, 100});
    EXPECT_EQ(TopHit({0, 0}), "Front");

    // Each switch is put back before the next one is tried, so a fall through to Back has one
    // possible cause at a time.
    front->raycastTarget = false;
    EXPECT_EQ(TopHit({0, 0}), "Back");
    front->raycastTarget = true;

    auto* group = front->sceneObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(TopHit({0, 0}), "Back");
    group->blocksRaycasts = true;

    // A small control can take hits beyond its picture.
    EXPECT_EQ(TopHit({60, 0}), "Back");
    // Front ends at x = 50, so the point at 60 misses it by 10. A padding of 20 on each side moves
    // the edge that takes hits out to 70 without resizing the picture.
    front->hitPadding = {20, 20, 20, 20};
    EXPECT_EQ(TopHit({60, 0}), "Front");
}

TEST_F(HitTestTest, AMaskCutsTheHitsOfWhatItClips) {
    Canvas* canvas = AddCanvas("Canvas");
    Box(canvas->sceneObject(), "Back", {0, 0}, {600, 400});
    Image* viewport = Box(canvas->sceneObject(), "Viewport", {0, 0}, {100, 100});
    // Hiding the mask's own picture doesn't stop it clipping. The viewport's rectangle still
    // decides where Content can be hit.
    viewport->sceneObject().AddComponent<Mask>()->showMaskGraphic = false;
    Box(viewport->sceneObject(), "Content", {0, 0}, {300, 300});

    // Content covers -150 to 150 along x, but the mask covers only -50 to 50. The point at 40 is
    // inside both; the one at 120 is inside Content alone and falls through to Back.
    EXPECT_EQ(TopHit({40, 0}), "Content");
    EXPECT_EQ(TopHit({120, 0}), "Back") << "content outside the mask is not there to hit";
}

TEST_F(HitTestTest, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
    Canvas* canvas = AddCanvas("Canvas");
    AddButton(canvas->sceneObject(), "Left", {-100, 0});
    AddButton(canvas->sceneObject(), "Right", {100, 0});

    // With the default width of 100, Left covers -150 to -50 and Right covers 50 to 150. Take
    // empties the record after each gesture, so a click can't leak into the next check.
    Tap({-100, 0});
    EXPECT_EQ(Take(), Lines{"Left clicked"});

    // Neither button is clicked: Left had the press without the release, and Right the release
    // without the press.
    Press({-100, 0});
    Release({100, 0});
    EXPECT_EQ(Take(), Lines{});

    // What counts is where the pointer is at the release, not whether it stayed on the button in
    // between.
    Press({100, 0});
    MoveTo({-100, 0});
    MoveTo({100, 0});
    Release({100, 0});
    EXPECT_EQ(Take(), Lines{"Right clicked"}) << "leaving and coming back keeps the click";
}

TEST_F(HitTestTest, EventsGoToTheFirstHandlerUpTheHierarchyAndEnterExitOnlyTheBranchesThatChange) {
    Canvas* canvas = AddCanvas("Canvas");
    Image* panel = Box(canvas->sceneObject(), "Panel", {0, 0}, {400, 200});
    panel->sceneObject().AddComponent<Listener>()->lines = &lines;
    Image* icon = Box(panel->sceneObject(), "Icon", {-100, 0}, {50, 50});
    Image* other = Box(panel->sceneObject(), "Other", {100, 0}, {50, 50});
    other->sceneObject().AddComponent<Listener>()->lines = &lines;
    (void)icon;

    // The point lies on Icon, which covers -125 to -75 along x. Icon has no listener, so the only
    // Enter recorded is that of its parent.
    MoveTo({-100, 0});
    EXPECT_EQ(Take(), Lines{"Panel Enter"});
    Press({-100, 0});
    Release({-100, 0});
    EXPECT_EQ(Take(), (Lines{"Panel Down", "Panel Up", "Panel Click"}))
        << "the icon has no handler: its panel does";
    // Other is a child of Panel, so Panel belongs to both the old and the new branch and hears
    // neither Exit nor Enter. Icon is left silently, having no listener.
    MoveTo({100, 0});
    EXPECT_EQ(Take(), Lines{"Other Enter"}) << "the panel still holds the pointer";
    // Panel reaches 200 across and 100 up from the centre, so this point is outside it yet still
    // on the screen. The whole branch is left, child before parent.
    MoveTo({300, 250});
    EXPECT_EQ(Take(), (Lines{"Other Exit", "Panel Exit"}));
}

TEST_F(HitTestTest, ADragPastTheThresholdGoesToTheDragTakerAndCancelsTheClick) {
    Canvas* canvas = AddCanvas("Canvas");
    Image* list = Box(canvas->sceneObject(), "List", {0, 0}, {400, 400});
    list->sceneObject().AddComponent<DragTaker>()->lines = &lines;
    AddButton(list->sceneObject(), "Item", {0, 0});
    // Read from the event system instead of written as a number, because it changes with the
    // screen's density, as the end of this test shows.
    const float threshold = events->dragThreshold();
    ASSERT_GT(threshold, 0.0f);

    Press({0, 0});
    MoveTo({threshold - 2.0f, 0});
    Release({threshold - 2.0f, 0});
    EXPECT_EQ(Take(), Lines{"Item clicked"}) << "a wobble under the threshold is still a tap";

    // The first move ends 2 pixels past the threshold and the second 10 pixels further on.
    // Together they give one BeginDrag and two Drags. Item's button takes no drags, so they go up
    // to List, and the release ends the drag without "Item clicked".
    Press({0, 0});
    MoveTo({threshold + 2.0f, 0});
    MoveTo({threshold + 12.0f, 0});
    Release({threshold + 12.0f, 0});
    EXPECT_EQ(Take(), (Lines{"List BeginDrag", "List Drag", "List Drag", "List EndDrag"}));

    // On a screen of twice the density, a finger's wobble covers twice the pixels.
    Screen::SetDpi(2.0f * Screen::ReferenceDpi);
    EXPECT_FLOAT_EQ(events->dragThreshold(), 2.0f * threshold);
    // The density is static state that would outlast this test, so it's put back. The check above
    // is an EXPECT, which carries on after a failure, so this line is still reached.
    Screen::SetDpi(Screen::ReferenceDpi);
}

TEST_F(HitTestTest, FingersArePointersOfTheirOwn) {
    Canvas* canvas = AddCanvas("Canvas");
    AddButton(canvas->sceneObject(), "A", {-100, 0});
    AddButton(canvas->sceneObject(), "B", {100, 0});

    // Both fingers go down before the same frame is stepped, so two presses are held at once, each
    // under its own finger number.
    TouchDown(0, Screen({-100, 0}));
    TouchDown(1, Screen({100, 0}));
    StepFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_FALSE(events->IsPointerOverGameObject(2)) << "no such finger";
    // Lifted in the opposite order to the numbering and in separate frames. B's click must
    // therefore come first, and A's press must survive the other finger's release.
    TouchUp(1);
    StepFrames(1);
    TouchUp(0);
    StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"B clicked", "A clicked"}));
}

} // namespace
