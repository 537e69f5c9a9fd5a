/*
 * Runs the transition through scene loads, timed and conditional covers, refused requests, aborts
 * and environment changes. Each test starts a run, steps game time past the point where it should
 * finish or be held, and then compares the recorded states, the loaded scenes and whether the
 * cover object is active. The steps are generous because a run without a delay needs little more
 * than a second: half to close and half to open. Where a test reuses the transition, it clears the
 * recorded states first or looks only at the last one.
 */
#include "TransitionFixture.h"
#include "core/ManagedEnvironment.h"
#include "platform/scene/World.h"
#include "platform/ui/NavigationBlock.h"
#include "ui/transition/EnvironmentTransition.h"
#include "ui/transition/LoadScene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

using Tamboro::Tools::ManagedEnvironment;
using Tamboro::Tools::Transition;
using Tamboro::Tools::TransitionEvent;
using ui_tests::State;

class TransitionTest : public ui_tests::TransitionFixture {};

// A run that loads scenes raises these nine states, each once and in this order.
const std::vector<State> SceneLoadOrder = {State::PreClosing, State::Closing, State::Closed,
                                           State::PreLoading, State::Loading, State::Loaded,
                                           State::PreOpening, State::Opening, State::Open};
// Without scenes to load, PreLoading and Loading are left out, but Loaded is still raised between
// closing and opening.
const std::vector<State> CoverOrder = {State::PreClosing, State::Closing, State::Closed, State::Loaded,
                                       State::PreOpening, State::Opening, State::Open};

TEST_F(TransitionTest, ASceneLoadReplacesThenAddsUnderTheCoverInOrder) {
    // With "Plain" already loaded, the final list shows that "Second" replaced it and the later
    // "Plain" was added; a purely additive load would leave a third scene.
    engine().sceneManager().LoadScene("Plain");
    transition->LoadSceneByName_Transition(std::vector<std::string>{"Second", "Plain"});
    EXPECT_TRUE(transition->loading());
    EXPECT_TRUE(transition->sceneObject().activeSelf());
    StepSeconds(4.0f);
    EXPECT_EQ(raised, SceneLoadOrder);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Second", "Plain"}));
    // The animation's length, after the frame in which the trigger moves the state machine.
    EXPECT_NEAR(TimeOf(State::Closed) - TimeOf(State::PreClosing), CloseTime + Step, 1.5 * Step);
    // The tolerance of one and a half frames accepts anything from half a frame below the clip's
    // length to two and a half frames above it.
    EXPECT_NEAR(TimeOf(State::Open) - TimeOf(State::PreOpening), OpenTime + Step, 1.5 * Step);
    EXPECT_FALSE(transition->loading());
    EXPECT_FALSE(transition->sceneObject().activeSelf());
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "Transition"), 0);
}

TEST_F(TransitionTest, TheCoverStaysForTheMinimumTimeOnlyWhenLoadingIsFaster) {
    struct Case {
        float delay;
        double coveredAtLeast;
        double coveredAtMost;
    };
    // One frame of loading: shorter than 1.5 s, longer than a hundredth of one.
    for (const Case c : {Case{1.5f, 1.5, 1.5 + 2 * Step}, Case{0.01f, 0.0, 2 * Step}}) {
        // Both lists are emptied together, since TimeOf pairs them by index and the second case
        // runs on the same transition.
        raised.clear();
        times.clear();
        transition->delay = c.delay;
        transition->LoadSceneByName_Transition("Plain");
        StepSeconds(4.0f);
        ASSERT_EQ(raised, SceneLoadOrder) << c.delay;
        // The delay counts from the moment the cover is closed and holds back Loaded. For 1.5 s
        // the difference lies between 1.5 s and two frames more; for 0.01 s the load itself
        // decides, and it stays within two frames.
        const double covered = TimeOf(State::Loaded) - TimeOf(State::Closed);
        EXPECT_GE(covered, c.coveredAtLeast - 1e-4) << c.delay;
        EXPECT_LE(covered, c.coveredAtMost) << c.delay;
        if (c.delay < Step) {
            // Exact equality is meant: with the delay already used up, Loaded follows Loading
            // within the same frame.
            EXPECT_EQ(TimeOf(State::Loaded), TimeOf(State::Loading));
        }
    }
}

TEST_F(TransitionTest, ARefusedSecondRequestStillDecidesWhetherTheCoverStays) {
    transition->LoadSceneByName_Transition("Plain");
    // Two frames put the first run under way, so the next request meets a busy transition.
    StepFrames(2);
    // The scene "Second" is dropped, but the final true is still taken over, so the running
    // transition leaves its object active at the end.
    transition->LoadSceneByName_Transition("Second", {}, 0.0f, true);
    EXPECT_TRUE(transition->shouldStayEnabled());
    StepSeconds(4.0f);
    EXPECT_EQ(raised, SceneLoadOrder);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Plain"});
    EXPECT_TRUE(transition->sceneObject().activeSelf());
    EXPECT_FALSE(platform::NavigationBlock::Held()) << "an open cover that stays holds no keys";
}

TEST_F(TransitionTest, ACallersConditionHoldsTheCover) {
    bool ready = false;
    int halves = 0;
    int overs = 0;
    // The first callback runs once halfway, the second is asked whether the cover may open, and
    // the third runs once at the end.
    transition->InOutTransition([&halves] { ++halves; }, [&ready] { return ready; }, [&overs] { ++overs; });
    StepSeconds(3.0f);
    EXPECT_EQ(halves, 1);
    // A condition holds the run after Loaded, whereas the delay in the test above holds it before
    // Loaded.
    EXPECT_EQ(raised.back(), State::Loaded);
    ready = true;
    StepSeconds(1.0f);
    EXPECT_EQ(raised, CoverOrder);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(transition->sceneObject().activeSelf());

    raised.clear();
    transition->LoadSceneByName_Transition("Plain", [&ready] { return ready; });
    // The condition reads the variable by reference. It was still true when the load was
    // requested, so this shows that the answer counts when the cover is about to open and not at
    // the request.
    ready = false;
    StepSeconds(4.0f);
    EXPECT_EQ(raised.back(), State::Loaded);
    ready = true;
    StepSeconds(1.0f);
    EXPECT_EQ(raised.back(), State::Open);
}

TEST_F(TransitionTest, ATimedCoverShorterThanTheClosingOpensAtOnce) {
    // The 0.3 s run out while the cover is still closing for 0.5 s, so nothing is left to wait for
    // and Loaded and PreOpening share one frame.
    transition->InOutTransition(nullptr, 0.3f, nullptr);
    StepSeconds(2.0f);
    EXPECT_EQ(raised, CoverOrder);
    EXPECT_EQ(TimeOf(State::Loaded), TimeOf(State::PreOpening));
}

TEST_F(TransitionTest, HandlersThatUnsubscribeOrThrowHarmNoOther) {
    std::vector<std::string> calls;
    int leaving = 0;
    // The handler captures its own id by reference, because Subscribe returns the id only after
    // the handler has been built.
    leaving = transition->transitionEvent.Subscribe([&](Transition& sender, const TransitionEvent&) {
        calls.push_back("leaving");
        sender.transitionEvent.Unsubscribe(leaving);
    });
    transition->transitionEvent.Subscribe([&](Transition&, const TransitionEvent&) {
        calls.push_back("throwing");
        throw std::runtime_error("spilt milk");
    });
    transition->transitionEvent.Subscribe(
        [&](Transition&, const TransitionEvent&) { calls.push_back("staying"); });
    transition->InOutTransition(nullptr, 0.0f, nullptr);
    StepSeconds(2.0f);
    ASSERT_EQ(raised, CoverOrder);
    ASSERT_GE(calls.size(), 3u);
    // The first three calls all come from the first raise, which shows that handlers run in the
    // order they subscribed and that neither the removal nor the exception skips the next one.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"leaving", "throwing", "staying"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "leaving"), 1);
    // CoverOrder has seven states, so a handler that stays is called seven times, and the throwing
    // one is logged as often.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "staying"), 7);
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "spilt milk"), 7);
}

TEST_F(TransitionTest, SubscriptionsFromManyThreadsAreAllKept) {
    Tamboro::Tools::TransitionStateEvent event;
    std::vector<std::thread> threads;
    // The outer list gets its full size before the threads start, and each thread touches only its
    // own row, so the event is the only object they all change.
    std::vector<std::vector<int>> ids(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&event, &ids, t] {
            for (int i = 0; i < 200; ++i) {
                ids[t].push_back(event.Subscribe([](Transition&, const TransitionEvent&) {}));
            }
            for (int i = 0; i < 100; ++i) {
                event.Unsubscribe(ids[t][i]);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Each of the four threads adds 200 handlers and removes 100 of them: 4 x 100 = 400 remain.
    EXPECT_EQ(event.count(), 400);
}

TEST_F(TransitionTest, ScenesThatCannotBeLoadedAreLoggedAndTheCoverStillOpens) {
    engine().sceneManager().LoadScene("Second");
    // The first name fails, so the replacing falls to the next scene that loads: "Second" is gone
    // at the end although "Plain" was only second in the list.
    transition->LoadSceneByName_Transition(std::vector<std::string>{"NoSuchScene", "Plain", "NotJson"});
    StepSeconds(4.0f);
    EXPECT_EQ(raised, SceneLoadOrder);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Plain", "NotJson"}));
    EXPECT_EQ(
        log().Count(platform::LogLevel::Error, "Transition: the scene \"NoSuchScene\" could not be loaded"),
        1);
    EXPECT_FALSE(transition->loading());
}

TEST_F(TransitionTest, AbortAllStopsTheRunAndHidesTheCover) {
    transition->InOutTransition(nullptr, 5.0f, nullptr);
    // After one second the cover has closed and the run is waiting out its five seconds, with the
    // navigation keys held.
    StepSeconds(1.0f);
    EXPECT_TRUE(platform::NavigationBlock::Held());
    transition->AbortAll();
    EXPECT_FALSE(platform::NavigationBlock::Held());
    // Six more seconds pass the end of the aborted wait, so a run that was still alive would have
    // raised PreOpening by now.
    StepSeconds(6.0f);
    EXPECT_EQ(raised.back(), State::Loaded);
    EXPECT_FALSE(transition->loading());
    EXPECT_FALSE(transition->sceneObject().activeSelf());
    // A new run after the abort must go through to Open, which shows that no state of the old one
    // blocks it.
    transition->InOutTransition(nullptr, 0.0f, nullptr);
    StepSeconds(2.0f);
    EXPECT_EQ(raised.back(), State::Open);
    EXPECT_FALSE(platform::NavigationBlock::Held());
    // Deactivated from outside, the run stops and lets the keys go too.
    transition->InOutTransition(nullptr, 5.0f, nullptr);
    StepSeconds(1.0f);
    transition->sceneObject().SetActive(false);
    EXPECT_FALSE(platform::NavigationBlock::Held());
}

TEST_F(TransitionTest, ALoadSceneComponentLoadsItsListAndPositions) {
    auto* loader = CreateObject("Play Button")->AddComponent<Tamboro::Tools::LoadScene>();
    loader->sceneToLoad = "Second";
    // The empty name is skipped without adding a scene.
    loader->secondaryToLoad = {"Plain", ""};
    loader->Load();
    StepSeconds(4.0f);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Second", "Plain"}));

    // The build list: Kitchen, Second, Broken, Plain, NotJson.
    transition->LoadSceneByID_Transition(3);
    // Positions count from zero, so 3 is "Plain", and it replaces both scenes loaded before.
    StepSeconds(4.0f);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Plain"});
}

TEST_F(TransitionTest, ADirectLoadHappensOnTheFirstPassUnlessTheComponentWent) {
    // The destroyed case must come first: after the other one "Second" is loaded, and looking it
    // up could no longer show that nothing happened.
    for (const bool destroyFirst : {true, false}) {
        auto* loader = CreateObject("Loader")->AddComponent<Tamboro::Tools::LoadScene>();
        loader->useTransition = false;
        loader->sceneToLoad = "Second";
        platform::DontDestroyOnLoad(loader->sceneObject());
        loader->Load();
        if (destroyFirst) {
            // Load only schedules the work, so removing the component before the next frame
            // cancels it.
            world().Destroy(loader);
        }
        StepFrames(3);
        EXPECT_EQ(platform::SceneManager::Current().GetSceneByName("Second") != nullptr, !destroyFirst);
        EXPECT_TRUE(raised.empty());
    }
}

TEST_F(TransitionTest, TheEnvironmentTransitionClosesWhatItLeavesButNeverTheRoot) {
    ManagedEnvironment& environments = ManagedEnvironment::Instance();
    Tamboro::Tools::EnvironmentTransition("Level",
                                          [this] { transition->LoadSceneByName_Transition("Plain"); });
    StepSeconds(4.0f);
    EXPECT_EQ(environments.currentEnvironment(), "Level");
    EXPECT_TRUE(environments.HasEnvironment(ManagedEnvironment::ROOT_NAME));
    EXPECT_EQ(raised.back(), State::Open);

    // The new environment has a transition of its own, which the next load runs on.
    Transition* running = Transition::Instance();
    // The fixture's handler listens to the first transition only, so the states of this one need a
    // subscription of their own.
    ASSERT_NE(running, transition);
    std::vector<State> seen;
    running->transitionEvent.Subscribe(
        [&seen](Transition&, const TransitionEvent& event) { seen.push_back(event.state); });
    Tamboro::Tools::EnvironmentTransition("Map", [running] { running->LoadSceneByName_Transition("Plain"); });
    StepSeconds(4.0f);
    EXPECT_EQ(environments.currentEnvironment(), "Map");
    EXPECT_FALSE(environments.HasEnvironment("Level"));
    EXPECT_TRUE(environments.HasEnvironment(ManagedEnvironment::ROOT_NAME));
    // The running transition moved along instead of being closed under its own cover.
    EXPECT_EQ(seen, SceneLoadOrder);
    EXPECT_EQ(Transition::Instance(), running);
    EXPECT_FALSE(running->sceneObject().activeSelf());
}

} // namespace
