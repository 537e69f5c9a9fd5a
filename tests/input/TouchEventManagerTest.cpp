/*
 * Feeds finger and mouse events to the touch dispatcher, one engine frame at a time, and checks
 * who hears what. A typical case places colliders on the camera's axis, queues an event, steps a
 * frame so that it is read, and compares the lines the targets wrote with Take(), which also
 * empties them. The mouse has the pointer id -1, and so have the cancels of Pause and ReleaseAll.
 * Fingers, subscriptions and lines carry over between steps, so cases with several presses lift
 * the finger and drain the lines in between.
 */
#include "TouchScene.h"
#include "core/CoroutineHolder.h"
#include "input/RayGizmo.h"
#include "platform/drawing/CameraView.h"
#include "platform/drawing/Screen.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>

namespace {

using namespace touch_testing;
using Tamboro::Tools::PointerCallback;
using TypeEvent = PointerData::TypeEvent;
using TouchRange = TouchEventManager::TouchRange;

class TouchEventManagerTest : public TouchScene {
protected:
    /// Every drag and stay record, as "Kind id".
    Lines dragKinds;
    // OnDrag carries stays as well as drags, hence the kind in the text. Nothing is recorded until
    // a case adds this callback to the event.
    PointerCallback dragWatcher = PointerCallback::From([this](const PointerDataPtr& pe) {
        dragKinds.push_back(KindName(pe->Type()) + " " + std::to_string(pe->IdPointer()));
    });

    // Only queues the move. The dispatcher sees it in the next stepped frame and reports it under
    // the id -1, not the 0 passed here.
    void MouseMove(glm::vec2 position) {
        input().Push({platform::InputEvent::Kind::MouseMove, 0, position, platform::Key::Unknown});
    }
};

// Relies on the default dead zone of 20 pixels, whose edge still counts as a stay.
TEST_F(TouchEventManagerTest, AHeldPointerThatMovedAtMostTheDeadZoneStays) {
    struct Case {
        const char* what;
        bool mouse;
        float moved;
        const char* kind;
    };
    const Case cases[] = {
        {"finger, exactly the dead zone", false, 20.0f, "Stay"},
        {"finger, a little more", false, 20.5f, "Drag"},
        {"mouse, exactly the dead zone", true, 20.0f, "Stay"},
        {"mouse, a little more", true, 20.5f, "Drag"},
    };
    manager->OnDrag().Add(dragWatcher);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 start{100.0f, 100.0f};
        // (0.6, 0.8) has length 1, so the factor is the distance: 20 gives (112, 116). At 20.5 the
        // axes move 12.3 and 16.4, so a check per axis would wrongly call it a stay.
        const glm::vec2 moved = start + glm::vec2(0.6f, 0.8f) * c.moved;
        c.mouse ? MouseDown(0, start) : TouchDown(3, start);
        StepFrames(1);
        dragKinds.clear();
        c.mouse ? MouseMove(moved) : TouchMove(3, moved);
        StepFrames(1);
        EXPECT_EQ(dragKinds, Lines{std::string(c.kind) + (c.mouse ? " -1" : " 3")});
        c.mouse ? MouseUp(0, moved) : TouchUp(3);
        StepFrames(1);
    }
}

// Both presses arrive in one frame. While finger 0 is down the mouse gives no record; beside
// finger 1 it is a pointer of its own and adds a second line.
TEST_F(TouchEventManagerTest, FingerZeroSuppressesTheMouseAndOtherFingersDoNot) {
    AddTarget(Flat("spot", {0.0f, 0.0f, 0.0f}));
    manager->multipleTouch = true;
    TouchDown(0, centre);
    MouseDown(0, centre);
    StepFrames(1);
    EXPECT_EQ(Take(), Lines{"spot Press 0"});
    TouchUp(0);
    MouseUp(0, centre);
    StepFrames(2);
    Take();

    TouchDown(1, centre);
    MouseDown(0, centre);
    StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"spot Press 1", "spot Press -1"})) << "touches first, then the mouse";
}

// The finger goes down during a pause, so no position is stored for it. Its first move is one
// pixel, far inside the dead zone, yet with nothing to measure from it counts as a drag.
TEST_F(TouchEventManagerTest, ANewFingerMovingBeforeItHasAStoredPositionIsADrag) {
    manager->OnDrag().Add(dragWatcher);
    manager->Pause();
    TouchDown(4, centre);
    StepFrames(1);
    manager->Resume();
    TouchMove(4, centre + glm::vec2(1.0f, 0.0f));
    StepFrames(1);
    EXPECT_EQ(dragKinds, Lines{"Drag 4"});
}

// The far target is added first, so the order must come from the distance: the camera at z = -10
// is 10 units from near and 15 from far. The release reaches near alone, since far took no press
// and never subscribed.
TEST_F(TouchEventManagerTest, ThePressGoesToTheNearestTakerOrToEveryHitWithMultipleTouch) {
    AddTarget(Flat("far", {0.0f, 0.0f, 5.0f}));
    AddTarget(Flat("near", {0.0f, 0.0f, 0.0f}));
    TapCentre();
    EXPECT_EQ(Take(), Lines{"near Press 0"});
    TouchUp(0);
    StepFrames(1);
    EXPECT_EQ(Take(), Lines{"near Release 0"});

    manager->multipleTouch = true;
    TapCentre();
    EXPECT_EQ(Take(), (Lines{"near Press 0", "far Press 0"}));
}

// The disabled component and the one with touchEnabled off are skipped, so the two equal lines
// come from first and from PressOnly, which both write the object's name. PressOnly handles no
// release or drag, which leaves one subscriber in each list.
TEST_F(TouchEventManagerTest, EveryEnabledTargetOfTheHitObjectGetsThePressInComponentOrder) {
    auto* spot = Flat("spot", {0.0f, 0.0f, 0.0f});
    auto* first = AddTarget(spot);
    auto* disabled = AddTarget(spot);
    auto* untouchable = AddTarget(spot);
    spot->AddComponent<PressOnly>()->lines = &lines;
    disabled->SetEnabled(false);
    untouchable->touchEnabled = false;
    TapCentre();
    EXPECT_EQ(Take(), (Lines{"spot Press 0", "spot Press 0"}));
    EXPECT_EQ(manager->OnRelease().count(), 1u) << "only the release target is subscribed";
    EXPECT_TRUE(manager->OnRelease().Contains(first->ReleaseHandler()));
    EXPECT_EQ(manager->OnDrag().count(), 1u);
}

// In both passes a trigger stands nearer than an ordinary collider. When passed over it does not
// block the ray, and the one behind gets the press. Each pass picks its own taker, hence two lines
// per tap.
TEST_F(TouchEventManagerTest, TriggersArePassedOverUnlessTriggerTouchable) {
    for (const bool triggerTouchable : {false, true}) {
        SCOPED_TRACE(triggerTouchable);
        manager->range = TouchRange::Both;
        manager->triggerTouchable = triggerTouchable;
        auto* flatTrigger = Flat("flat trigger", {0.0f, 0.0f, 0.0f});
        flatTrigger->GetComponent<platform::Collider2D>()->isTrigger = true;
        AddTarget(flatTrigger);
        AddTarget(Flat("flat behind", {0.0f, 0.0f, 1.0f}));
        auto* solidTrigger = Solid("solid trigger", {0.0f, 0.0f, 3.0f});
        solidTrigger->GetComponent<platform::Collider>()->isTrigger = true;
        AddTarget(solidTrigger);
        AddTarget(Solid("solid behind", {0.0f, 0.0f, 5.0f}));
        TapCentre();
        EXPECT_EQ(Take(), triggerTouchable ? (Lines{"flat trigger Press 0", "solid trigger Press 0"})
                                           : (Lines{"flat behind Press 0", "solid behind Press 0"}));
        TouchUp(0);
        StepFrames(1);
        // The next round uses the same places, so these objects must be gone first. The frame and
        // the Take after the loop finish the removal and drop what was written meanwhile.
        for (Target* target : platform::FindObjectsOfType<Target>()) {
            platform::Destroy(&target->sceneObject());
        }
        StepFrames(1);
        Take();
    }
}

// The child under the ray has no target of its own. Bubbling climbs from it through its parents;
// without bubbling the search moves on to the far object. The passes differ when nobody up the
// chain takes the press: the flat one stops there, the solid one still tries the next hit.
TEST_F(TouchEventManagerTest, BubblingClimbsToAParentWithATarget) {
    struct Case {
        const char* what;
        TouchRange range;
        bool bubble;
        bool parentTarget;
        Lines pressed;
    };
    const Case cases[] = {
        {"flat, no bubbling: the next hit is tried",
         TouchRange::Dimension_2,
         false,
         true,
         {"flat far Press 0"}},
        {"flat, bubbling: the parent takes it", TouchRange::Dimension_2, true, true, {"flat parent Press 0"}},
        {"flat, bubbling without a taker: the pass ends", TouchRange::Dimension_2, true, false, {}},
        {"solid, no bubbling: the next hit is tried",
         TouchRange::Dimension_3,
         false,
         true,
         {"solid far Press 0"}},
        {"solid, bubbling: the parent takes it",
         TouchRange::Dimension_3,
         true,
         true,
         {"solid parent Press 0"}},
        {"solid, bubbling without a taker: the next hit is tried",
         TouchRange::Dimension_3,
         true,
         false,
         {"solid far Press 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->range = c.range;
        manager->bubbleTouch = c.bubble;
        const bool flat = c.range == TouchRange::Dimension_2;
        const std::string kind = flat ? "flat " : "solid ";
        auto* grandparent = CreateObject(kind + "grandparent");
        auto* parent = CreateObject(kind + "parent");
        parent->SetParentObject(grandparent);
        parent->transform().SetPosition({20.0f, 0.0f, 0.0f}); // off the ray
        if (c.parentTarget) {
            AddTarget(parent);
        }
        // The helpers attach the child before placing it, so it lies on the ray although its
        // parent stands at x = 20.
        if (flat) {
            Flat(kind + "child", {0.0f, 0.0f, 0.0f}, parent);
        } else {
            Solid(kind + "child", {0.0f, 0.0f, 0.0f}, parent);
        }
        AddTarget(flat ? Flat(kind + "far", {0.0f, 0.0f, 5.0f}) : Solid(kind + "far", {0.0f, 0.0f, 5.0f}));
        TapCentre();
        EXPECT_EQ(Take(), c.pressed);
        TouchUp(0);
        StepFrames(1);
        // Removes the child and parent through their root. In the cases without a parent target
        // the loop below would not find them, and a leftover child would be hit again.
        platform::Destroy(grandparent);
        for (Target* target : platform::FindObjectsOfType<Target>()) {
            platform::Destroy(&target->sceneObject());
        }
        StepFrames(1);
        Take();
    }
}

// The flat target is farther away (z = 2) than the solid one (z = 0) and still comes first, as the
// passes are not merged by distance. The solid hit lies on the front face of the unit cube, 0 -
// 0.5 = -0.5, with its normal pointing back at the camera.
TEST_F(TouchEventManagerTest, BothRangesReachAFlatAndASolidTargetWithTheirHits) {
    manager->range = TouchRange::Both;
    auto* flat = AddTarget(Flat("flat", {0.0f, 0.0f, 2.0f}));
    auto* solid = AddTarget(Solid("solid", {0.0f, 0.0f, 0.0f}));
    TapCentre();
    EXPECT_EQ(Take(), (Lines{"flat Press 0", "solid Press 0"})) << "the flat pass runs first";
    EXPECT_EQ(flat->pressHits, (std::vector<glm::vec3>{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}))
        << "a flat hit drops z and has no normal";
    ASSERT_EQ(solid->pressHits.size(), 2u);
    EXPECT_EQ(solid->pressHits[0], glm::vec3(0.0f, 0.0f, -0.5f));
    EXPECT_EQ(solid->pressHits[1], glm::vec3(0.0f, 0.0f, -1.0f));
}

// Pause cancels at once, without a frame in between, and the target unsubscribes on that cancel.
// Finger 1 goes down unseen during the pause, so its release after the resume finds no subscriber
// and the next line is the press of finger 2.
TEST_F(TouchEventManagerTest, APauseCancelsTheHeldPressesAndSuspendsEverything) {
    AddTarget(Flat("spot", {0.0f, 0.0f, 0.0f}));
    TapCentre();
    EXPECT_EQ(Take(), Lines{"spot Press 0"});
    manager->Pause();
    EXPECT_EQ(Take(), Lines{"spot Cancel -1"});
    EXPECT_FALSE(manager->IsInputDown());
    EXPECT_TRUE(manager->OnRelease().empty());

    TouchUp(0);
    StepFrames(1);
    TouchDown(1, centre);
    StepFrames(2);
    EXPECT_TRUE(Take().empty()) << "nothing is dispatched while paused";
    EXPECT_FALSE(manager->IsInputDown());

    manager->Resume();
    TouchUp(1);
    StepFrames(1);
    TouchDown(2, centre);
    StepFrames(1);
    EXPECT_EQ(Take(), Lines{"spot Press 2"});
}

// The counts follow the pointers, so no target is needed. The move of 50 pixels exceeds the dead
// zone of 20, which turns the stay into a drag for that frame.
TEST_F(TouchEventManagerTest, TheCountsAreThoseOfTheLastDispatchedFrame) {
    TouchDown(0, centre);
    StepFrames(1);
    EXPECT_TRUE(manager->IsInputDown());
    EXPECT_FALSE(manager->IsInputUp());
    StepFrames(1);
    EXPECT_FALSE(manager->IsInputDown()) << "true for exactly one frame";
    EXPECT_TRUE(manager->IsInputStay());
    EXPECT_TRUE(manager->IsInputDragOrStay());
    TouchMove(0, centre + glm::vec2(50.0f, 0.0f));
    StepFrames(1);
    EXPECT_TRUE(manager->IsInputDrag());
    EXPECT_FALSE(manager->IsInputStay());
    TouchUp(0);
    StepFrames(1);
    EXPECT_TRUE(manager->IsInputUp());
    StepFrames(1);
    EXPECT_FALSE(manager->IsInputUp());
}

// Finger 0 is cancelled before a release was ever counted, so its cancel answers for IsInputUp.
// After the release of finger 1 a release count exists; it is 0 when finger 2 is cancelled, and
// the cancel no longer matters.
TEST_F(TouchEventManagerTest, UpFallsBackOnCancelsOnlyUntilAReleaseWasCounted) {
    input().Push({platform::InputEvent::Kind::TouchDown, 0, centre, platform::Key::Unknown});
    StepFrames(1);
    input().Push({platform::InputEvent::Kind::TouchCancel, 0, centre, platform::Key::Unknown});
    StepFrames(1);
    EXPECT_TRUE(manager->IsInputUp()) << "a cancel counts while no release ever did";
    TouchDown(1, centre);
    StepFrames(1);
    TouchUp(1);
    StepFrames(1);
    input().Push({platform::InputEvent::Kind::TouchDown, 2, centre, platform::Key::Unknown});
    StepFrames(1);
    input().Push({platform::InputEvent::Kind::TouchCancel, 2, centre, platform::Key::Unknown});
    StepFrames(1);
    EXPECT_FALSE(manager->IsInputUp()) << "the release count (0) is the one read now";
}

TEST_F(TouchEventManagerTest, AThrowingSubscriberIsLoggedAndRemovedAndTheOthersStillGetTheRecord) {
    Lines calls;
    PointerCallback second = PointerCallback::From([&](const PointerDataPtr&) { calls.push_back("second"); });
    // Removes the callback after it and then throws, both during the walk. That callback still
    // runs this once; afterwards the list is empty, one entry gone by the removal and the other
    // for throwing.
    PointerCallback first = PointerCallback::From([&](const PointerDataPtr&) {
        calls.push_back("first");
        manager->OnRelease().Remove(second);
        throw std::runtime_error("broken handler");
    });
    manager->OnRelease().Add(first);
    manager->OnRelease().Add(second);
    TouchDown(0, centre);
    StepFrames(1);
    TouchUp(0);
    StepFrames(1);
    EXPECT_EQ(calls, (Lines{"first", "second"})) << "the walk goes over a snapshot";
    EXPECT_TRUE(manager->OnRelease().empty());
    EXPECT_TRUE(log().Contains("broken handler"));
}

// Destroys just the component while its press is held. The Take after the next frame drops what
// the removal may have written, so the later 40 pixel drag and the release are checked alone.
TEST_F(TouchEventManagerTest, ADestroyedSubscriberIsNeverCalled) {
    auto* target = AddTarget(Flat("spot", {0.0f, 0.0f, 0.0f}));
    TapCentre();
    Take();
    platform::Destroy(target);
    StepFrames(1);
    Take();
    TouchMove(0, centre + glm::vec2(40.0f, 0.0f));
    StepFrames(1);
    TouchUp(0);
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(manager->OnRelease().empty());
    EXPECT_TRUE(manager->OnDrag().empty());
}

// RegisterTouch needs no ray, so the object has no collider and the record is built by hand. A
// target that is not touchable and a null one are both ignored. The cancel from ReleaseAll shows
// that the accepted press also subscribed the target to the release.
TEST_F(TouchEventManagerTest, RegisterTouchHandsAPressToAnEnabledTargetOnly) {
    auto* target = AddTarget(CreateObject("held"));
    auto data = std::make_shared<PointerData>(glm::vec2(1.0f, 2.0f), TypeEvent::Press, 7);
    target->touchEnabled = false;
    manager->RegisterTouch(target, data);
    manager->RegisterTouch(nullptr, data);
    EXPECT_TRUE(Take().empty());
    target->touchEnabled = true;
    manager->RegisterTouch(target, data);
    EXPECT_EQ(Take(), Lines{"held Press 7"});
    manager->ReleaseAll();
    EXPECT_EQ(Take(), Lines{"held Cancel -1"});
}

// Abort has taken effect after one frame, and from then on a tap reaches nobody. The finger is
// lifted before Launch so that the following tap is a new press.
TEST_F(TouchEventManagerTest, AnAbortedRoutineEndsAndALaterLaunchStartsAFreshOne) {
    AddTarget(Flat("spot", {0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(manager->started());
    manager->Abort();
    StepFrames(1);
    EXPECT_FALSE(manager->started());
    TapCentre();
    EXPECT_TRUE(Take().empty());
    TouchUp(0);
    StepFrames(1);
    manager->Launch();
    TapCentre();
    EXPECT_EQ(Take(), Lines{"spot Press 0"});
    TouchUp(0);
    StepFrames(1);
    Take();

    manager->Pause();
    manager->Abort();
    StepFrames(1);
    EXPECT_FALSE(manager->started()) << "an abort ends a paused routine too";
    EXPECT_FALSE(manager->paused());
}

// Finger 2 is down, so index 2 gives its position; there is no finger 0, so index 0 falls back on
// the mouse. lastInputOnWorld holds the same screen pixels with z = 0.
TEST_F(TouchEventManagerTest, PositionsComeFromTheFingerOrTheMouse) {
    TouchDown(2, {10.0f, 20.0f});
    MouseDown(0, {30.0f, 40.0f});
    StepFrames(1);
    EXPECT_EQ(TouchEventManager::GetInputPosition(2), glm::vec3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(TouchEventManager::GetInputPosition(0), glm::vec3(30.0f, 40.0f, 0.0f));
    TouchMove(2, {15.0f, 25.0f});
    StepFrames(1);
    EXPECT_EQ(manager->lastInputOnWorld(), glm::vec3(15.0f, 25.0f, 0.0f)) << "stored at the end of the frame";
    TouchUp(2);
    StepFrames(2);
    EXPECT_EQ(manager->lastInputOnWorld(), glm::vec3(30.0f, 40.0f, 0.0f)) << "no touch: the mouse";
}

// The lines come in the order ray, flat hit, solid hit. The last one ends at z = 4.5, the front
// face of the unit cube centred at 5.
TEST_F(TouchEventManagerTest, GizmoLinesShowThePressRayAndItsHitsForTwoSeconds) {
    manager->showRayCastAsGizmo = true;
    manager->range = TouchRange::Both;
    AddTarget(Flat("flat", {0.0f, 0.0f, 0.0f}));
    AddTarget(Solid("solid", {0.0f, 0.0f, 5.0f}));
    TapCentre();
    auto* gizmo = manager->GetComponent<Tamboro::Tools::RayGizmo>();
    ASSERT_NE(gizmo, nullptr);
    const auto shown = gizmo->lines();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].color, platform::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(shown[1].color, platform::Color(0.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(shown[1].to.z, 0.0f);
    EXPECT_EQ(shown[2].color, platform::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(shown[2].to.z, 4.5f);
    platform::DrawBatch batch;
    gizmo->Emit(batch, platform::CameraView(*camera));
    ASSERT_EQ(batch.vertices.size(), 12u) << "a quad per line";
    // The first four vertices are the ray's quad. The camera looks straight along the ray, so both
    // ends fall on one screen point and the size measured here comes from the line width alone.
    glm::vec2 low(1e9f), high(-1e9f);
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 corner = ScreenOf(batch.vertices[i].position);
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    EXPECT_NEAR(high.x - low.x, 2.0f, 1e-2f) << "the ray seen end on is a two-pixel square";
    EXPECT_NEAR(high.y - low.y, 2.0f, 1e-2f);
    StepSeconds(2.1f);
    EXPECT_TRUE(gizmo->lines().empty());
}

// The tap gives the original a held press and a release subscriber before it is cloned, so the
// empty lists of the copy show that running state is left behind, not that there was none.
TEST_F(TouchEventManagerTest, ACopyTakesTheSettingsButNotTheRunningState) {
    manager->multipleTouch = true;
    manager->range = TouchRange::Both;
    manager->deadZone = 5.0f;
    AddTarget(Flat("spot", {0.0f, 0.0f, 0.0f}));
    TapCentre();
    const auto copy = platform::ClassRegistry::Get().Of(*manager)->clone(*manager);
    auto& made = dynamic_cast<TouchEventManager&>(*copy);
    EXPECT_TRUE(made.multipleTouch);
    EXPECT_EQ(made.range, TouchRange::Both);
    EXPECT_EQ(made.deadZone, 5.0f);
    EXPECT_FALSE(made.started());
    EXPECT_FALSE(made.managedItem());
    EXPECT_TRUE(made.OnRelease().empty());
    EXPECT_TRUE(made.numInput().empty());
    EXPECT_TRUE(made.backupInput().empty());
}

} // namespace

namespace {

// The shared holder can go (an environment closed): the dispatcher's routine goes with it, and a
// new Launch starts it again on a new holder.
TEST_F(TouchEventManagerTest, ALostHolderLetsTheDispatcherBeLaunchedAgain) {
    AddTarget(Flat("spot", {0.0f, 0.0f, 0.0f}));
    TapCentre();
    EXPECT_EQ(Take(), Lines{"spot Press 0"});
    // Lifts the finger while the dispatcher still runs, so that no press is held when the holder
    // goes.
    TouchUp(0);
    StepFrames(1);
    Take();
    platform::Destroy(Tamboro::Tools::CoroutineHolder::Instance());
    StepFrames(2);
    EXPECT_FALSE(manager->started());
    manager->Launch();
    StepFrames(1);
    TapCentre();
    EXPECT_EQ(Take(), Lines{"spot Press 0"});
}

} // namespace

namespace {

// The panel is 200 by 100 in the middle of a 1280 by 720 screen and covers x 540 to 740, with the
// tap at (640, 360) inside it.
TEST_F(TouchEventManagerTest, APressOverAnInterfaceControlStaysOutOfTheSceneButItsReleaseStillComes) {
    platform::Screen::SetSize(1280, 720);
    AddTarget(Flat("spot", {0.0f, 0.0f, 0.0f}));
    auto* canvasObject = CreateObject("Canvas");
    canvasObject->AddComponent<platform::Canvas>();
    auto* panelObject = CreateObject("Panel");
    panelObject->SetParentObject(canvasObject);
    auto* panel = panelObject->AddComponent<platform::RectTransform>();
    panel->sizeDelta = {200.0f, 100.0f};
    panelObject->AddComponent<platform::Image>();
    ASSERT_NE(manager->CurrentSystem(), nullptr)
        << "the dispatcher brings an event system when none is there";
    EXPECT_EQ(manager->CurrentSystem(), platform::EventSystem::current());

    TapCentre();
    EXPECT_TRUE(manager->IsPointerOverInterface(0));
    EXPECT_EQ(Take(), Lines{}) << "the panel covers the spot";
    TouchUp(0);
    StepFrames(1);

    // A press beside the panel reaches the scene; one that slides onto it still releases there.
    panel->anchoredPosition = {400.0f, 0.0f};
    // Shifted by 400, the panel covers x 940 to 1140 and leaves the centre free.
    TapCentre();
    EXPECT_FALSE(manager->IsPointerOverInterface(0));
    EXPECT_EQ(Take(), Lines{"spot Press 0"});
    // Puts the panel back under the finger before it lifts. The release goes to the subscribed
    // target, whatever lies over it by then.
    panel->anchoredPosition = {0.0f, 0.0f};
    TouchUp(0);
    StepFrames(1);
    EXPECT_EQ(Take(), Lines{"spot Release 0"});

    panelObject->SetActive(false);
    TapCentre();
    EXPECT_EQ(Take(), Lines{"spot Press 0"}) << "a hidden panel covers nothing";
    EXPECT_FALSE(manager->IsPointerOverInterface(-1)) << "the mouse is over nothing either";
}

} // namespace
