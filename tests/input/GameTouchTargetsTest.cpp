/*
 * Checks how a touch spot turns finger events into fired trigger records, and when it must not. A
 * press fires the press list and puts the spot's release handler on the dispatcher's release list,
 * where it waits until its finger lifts or the press is cancelled. The records share one reaction,
 * and their selection, null until they fire, is how the tests observe the result. The last test
 * fires records by index through an animation event instead of a touch.
 */
#include "GameStatesScope.h"
#include "TouchScene.h"
#include "core/ManagedEnvironment.h"
#include "game/AnimationEvent.h"
#include "game/GameStates.h"
#include "game/MainStates.h"
#include "game/OnTouch.h"
#include "game/TriggerInteraction.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

namespace {

using namespace touch_testing;
namespace zg = Tamboro::ZibboGloomfen;

/// A record fired at least once has resolved its selection.
bool Fired(const zg::TriggerSelection& record) {
    return record.selection() != nullptr;
}

// The new record has no resolved selection yet, so Fired answers false until something fires it.
zg::TriggerSelection Record(zg::TriggerInteraction* from, const std::string& id) {
    zg::TriggerSelection record;
    record.from = from;
    record.triggerSelected = {id};
    return record;
}

class GameTouchTargetsTest : public TouchScene {
protected:
    GameTouchTargetsTest() {
        reaction = CreateObject("reaction")->AddComponent<zg::TriggerInteraction>();
        auto* spot = Flat("spot", {0.0f, 0.0f, 0.0f});
        touch = spot->AddComponent<zg::OnTouch>();
        touch->onPress = {Record(reaction, "pressed")};
        touch->onRelease = {Record(reaction, "released")};
        StepFrames(1);
    }
    // Member initialisers run before the constructor body, so the state table is in place when the
    // spot is added. It lists the spot's class under "game" only.
    GameStatesScope states{{{"Tamboro.ZibboGloomfen.OnTouch", {"game"}}}};
    // This refers into the member above and must stay declared after it.
    zg::MainStates& table = states.table;
    zg::TriggerInteraction* reaction = nullptr;
    zg::OnTouch* touch = nullptr;
};

TEST_F(GameTouchTargetsTest, PressAndReleaseOfTheSameFingerFireBothLists) {
    TouchDown(0, centre);
    StepFrames(1);
    EXPECT_TRUE(Fired(touch->onPress[0]));
    EXPECT_EQ(touch->IdInterraction(), 0);
    EXPECT_FALSE(Fired(touch->onRelease[0]));
    EXPECT_TRUE(manager->OnRelease().Contains(touch->ReleaseHandler()));
    TouchUp(0);
    StepFrames(1);
    EXPECT_TRUE(Fired(touch->onRelease[0]));
    EXPECT_TRUE(manager->OnRelease().empty());
}

TEST_F(GameTouchTargetsTest, AnotherFingerReleasedFirstOrACancelEndsThePressWithoutOnRelease) {
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so the fixture is passed
        // in as an argument.
        void (*end)(GameTouchTargetsTest&);
    };
    const Case cases[] = {
        {"finger 1 released elsewhere first",
         [](GameTouchTargetsTest& t) {
             // The second finger lands in a corner, away from the spot, yet its release still ends
             // the press of finger 0.
             t.TouchDown(1, {5.0f, 5.0f});
             t.StepFrames(1);
             t.TouchUp(1);
             t.StepFrames(1);
         }},
        {"the dispatcher paused", [](GameTouchTargetsTest& t) { t.manager->Pause(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fired record stays fired, so each round needs new ones, or the second round would see
        // the results of the first.
        touch->onPress = {Record(reaction, "pressed")};
        touch->onRelease = {Record(reaction, "released")};
        TouchDown(0, centre);
        StepFrames(1);
        ASSERT_TRUE(Fired(touch->onPress[0]));
        c.end(*this);
        EXPECT_TRUE(manager->OnRelease().empty());
        // The paused dispatcher runs again before finger 0 lifts, so the missing release action
        // comes from the ended press and not from the pause.
        manager->Resume();
        TouchUp(0);
        StepFrames(1);
        EXPECT_FALSE(Fired(touch->onRelease[0]));
    }
}

TEST_F(GameTouchTargetsTest, TheGameStateDecidesWhetherItTakesPresses) {
    table.SetState(zg::MainStates::MainStatesEnum::Menu);
    EXPECT_FALSE(touch->enabled());
    TouchDown(0, centre);
    StepFrames(1);
    EXPECT_FALSE(Fired(touch->onPress[0]));
    // The finger lifts before the state changes, so the next touch is a new press and not one held
    // over from the menu.
    TouchUp(0);
    StepFrames(1);

    table.SetState(zg::MainStates::MainStatesEnum::Game);
    TouchDown(0, centre);
    StepFrames(1);
    EXPECT_TRUE(Fired(touch->onPress[0]));
}

TEST_F(GameTouchTargetsTest, AnimationEventsFireTheRecordAtTheClampedIndex) {
    auto* events = CreateObject("animated")->AddComponent<zg::AnimationEvent>();
    const platform::OperationInfo* fire =
        platform::ClassRegistry::Get().Of(*events)->FindOperation("FireEvent");
    ASSERT_NE(fire, nullptr);
    // The result reports that the call was made, not that a record fired, so it is true even here.
    EXPECT_TRUE(fire->invoke(*events, 2)) << "an empty list fires nothing";
    struct Case {
        int index;
        std::size_t fired;
    };
    // Indices are clamped to the list of three: -3 becomes 0, 1 stays, and both 3, one past the
    // end, and 7 become 2.
    for (const Case c : {Case{-3, 0}, Case{1, 1}, Case{3, 2}, Case{7, 2}}) {
        SCOPED_TRACE(c.index);
        events->onAnimationEvent = {Record(reaction, "a"), Record(reaction, "b"), Record(reaction, "c")};
        ASSERT_TRUE(fire->invoke(*events, c.index));
        for (std::size_t i = 0; i < 3; ++i) {
            // Comparing with the loop index also proves that the other two records did not fire.
            EXPECT_EQ(Fired(events->onAnimationEvent[i]), i == c.fired) << i;
        }
    }
}

} // namespace
