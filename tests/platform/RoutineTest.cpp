/*
 * Runs coroutines owned by a behaviour and checks when they advance, stop and release what they
 * hold. Starting a routine runs it up to its first wait, and frames then resume it when that wait
 * is over: next frame, scaled seconds, a predicate, end of frame or an inner routine. Routines
 * push numbers into a shared vector, so its contents show how far they got. A routine also ends
 * through its handle, through deactivation of its owner or through an exception, and the engine's
 * routine count should then drop to zero.
 */
#include "platform/routine/Routine.h"

#include "support/EngineFixture.h"

#include <memory>
#include <vector>

using namespace platform;

namespace {

class Host final : public Behaviour {};

class RoutineTest : public testing_support::EngineFixture {
protected:
    Host* host = CreateObject("host")->AddComponent<Host>();
    std::vector<int> steps;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    // The vector is passed as a parameter, not captured. A coroutine's parameters are kept in its
    // own frame, while captures stay in the lambda object and would dangle if that object went
    // away during a wait.
    auto routine = [](std::vector<int>& out) -> Routine {
        out.push_back(1);
        co_await WaitForNextFrame{};
        out.push_back(2);
    };
    host->StartRoutine(routine(steps));
    EXPECT_EQ(steps, std::vector<int>{1});
    StepFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, DeactivationStopsAndReactivationDoesNotResume) {
    auto routine = [](std::vector<int>& out) -> Routine {
        for (int i = 0;; ++i) {
            out.push_back(i);
            co_await WaitForNextFrame{};
        }
    };
    const RoutineHandle handle = host->StartRoutine(routine(steps));
    // The starting call records 0 and the two frames record 1 and 2. Nothing is added after the
    // deactivation, even with the object active again.
    StepFrames(2);
    host->sceneObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    host->sceneObject().SetActive(true);
    StepFrames(3);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    host->sceneObject().SetActive(false);
    auto routine = [](std::vector<int>& out) -> Routine {
        out.push_back(1);
        co_return;
    };
    const RoutineHandle handle = host->StartRoutine(routine(steps));
    EXPECT_FALSE(handle.IsRunning());
    // Calling the lambda only creates the routine. Its body does not begin until StartRoutine
    // accepts it, so a refusal leaves no trace in the steps.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(log().Count(LogLevel::Error, "inactive"), 1);
}

TEST_F(RoutineTest, SecondsFollowScaledGameTimeAndTimeScaleZeroFreezes) {
    auto routine = [](std::vector<int>& out) -> Routine {
        co_await WaitForSeconds{0.5f};
        out.push_back(1);
    };
    host->StartRoutine(routine(steps));
    // The test counts on 20 frames lasting less than half a second and 30 frames reaching it. The
    // 100 frames at scale zero between them must add nothing.
    StepFrames(20);
    EXPECT_TRUE(steps.empty());
    Time::SetTimeScale(0.0f);
    StepFrames(100);
    EXPECT_TRUE(steps.empty());
    Time::SetTimeScale(1.0f);
    StepFrames(10);
    EXPECT_EQ(steps, std::vector<int>{1});
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto inner = [](std::vector<int>& out) -> Routine {
        out.push_back(2);
        co_await WaitForNextFrame{};
        out.push_back(3);
        co_await WaitForNextFrame{};
        out.push_back(4);
    };
    // The captured reference is used again after suspensions, so the outer lambda must outlive its
    // routine. As a named local it does; a temporary would be gone after the call.
    auto outer = [&inner](std::vector<int>& out) -> Routine {
        out.push_back(1);
        co_await inner(out);
        out.push_back(5);
    };
    host->StartRoutine(outer(steps));
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    StepFrames(1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    StepFrames(1);
    // The inner routine's last step and the outer's next one fall in the same frame: finishing an
    // inner routine costs no extra wait.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RoutineTest, PredicateIsCheckedOncePerFrameAndEndOfFrameComesAfterLateUpdate) {
    int calls = 0;
    bool open = false;
    auto routine = [](std::vector<int>& out, int& counted, bool& gate) -> Routine {
        co_await WaitUntil{[&] {
            ++counted;
            return gate;
        }};
        out.push_back(1);
        co_await WaitForEndOfFrame{};
        out.push_back(2);
    };
    host->StartRoutine(routine(steps, calls, open));
    // The predicate is tried once at the wait itself, within the starting call. Three closed
    // frames then bring the count to 4.
    EXPECT_EQ(calls, 1);
    StepFrames(3);
    EXPECT_EQ(calls, 4);
    open = true;
    int phaseSeen = 0;
    engine().SetPhaseListener([&](FramePhase phase) {
        if (phase == FramePhase::Draw) {
            phaseSeen = static_cast<int>(steps.size());
        }
    });
    StepFrames(1);
    // One step was recorded by the time of drawing and two after the frame, so the end-of-frame
    // wait resumes later than the Draw phase.
    EXPECT_EQ(phaseSeen, 1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

// Each predicate below is stored on the heap (more than two captures, or an owning one), so a
// callable destroyed twice or freed while still called shows under the sanitizers; the shared
// token's count shows a lost or doubled copy in any build.
TEST_F(RoutineTest, PredicateWaitsInALoopResumeInOrderAndLetGoOfTheirCallables) {
    const auto token = std::make_shared<int>(7);
    int frames = 0;
    auto routine = [](std::vector<int>& out, int& counter, std::shared_ptr<int> shared) -> Routine {
        const auto owning = [shared, &counter] { return *shared == 7 && counter % 2 == 0; };
        for (int i = 0; i < 200; ++i) {
            // These locals live in the coroutine's frame, so the predicate may refer to them
            // across the suspension.
            const int first = i;
            const int second = i * 2;
            co_await WaitUntil{[&] { return counter > first && second >= 0 && !out.empty(); }};
            co_await WaitUntil{[&] { return first >= 0 && second >= 0 && counter >= 0; }};
            // The wait gets its own copy of the callable, while the original stays in the
            // routine's frame for the next round.
            co_await WaitUntil{owning};
            out.push_back(i);
        }
    };
    // The first predicate requires a non-empty vector, so without this entry the routine would
    // never pass its first wait. It also makes the expected size 201: this one plus 200 rounds.
    steps.push_back(-1);
    host->StartRoutine(routine(steps, frames, token));
    // The frame limit turns a predicate that never comes true into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 900 && engine().routines().count() > 0; ++frame) {
        ++frames;
        StepFrames(1);
    }
    ASSERT_EQ(steps.size(), 201u);
    EXPECT_EQ(steps.back(), 199);
    EXPECT_EQ(engine().routines().count(), 0u);
    // The parameter, the owning lambda and its copies in the waits have all been released, leaving
    // just the test's own pointer.
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, ARoutineStoppedWhileWaitingOnAPredicateFreesItOnce) {
    const auto token = std::make_shared<int>(0);
    auto waiting = [](std::shared_ptr<int> shared, std::vector<int>& out) -> Routine {
        for (int i = 0;; ++i) {
            const auto never = [shared, &out, i] {
                return *shared > 0 && out.size() > static_cast<std::size_t>(i);
            };
            co_await WaitUntil{never};
            out.push_back(i);
        }
    };
    // By the handle, by deactivating the owner, and from inside the predicate itself.
    const RoutineHandle byHandle = host->StartRoutine(waiting(token, steps));
    Host* other = CreateObject("other")->AddComponent<Host>();
    other->StartRoutine(waiting(token, steps));
    auto stopsItself = [](Host& self, std::shared_ptr<int> shared, std::vector<int>& out) -> Routine {
        int checks = 0;
        co_await WaitUntil{[&] {
            // The first check happens at the start and one more in each frame, so the third falls
            // in the second frame. The routine is then stopped while its own predicate is running,
            // and the callable must survive until that call returns.
            if (++checks == 3) {
                self.sceneObject().SetActive(false);
            }
            return *shared > 0 && checks > 0 && out.size() > 1000;
        }};
        out.push_back(99);
    };
    Host* third = CreateObject("third")->AddComponent<Host>();
    third->StartRoutine(stopsItself(*third, token, steps));
    StepFrames(2);
    host->StopRoutine(byHandle);
    other->sceneObject().SetActive(false);
    StepFrames(3);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(engine().routines().count(), 0u);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, StopByHandleAndAThrowingRoutineIsLoggedAndEnds) {
    auto forever = []() -> Routine {
        for (;;) {
            co_await WaitForNextFrame{};
        }
    };
    auto throwing = []() -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    };
    const RoutineHandle first = host->StartRoutine(forever());
    const RoutineHandle second = host->StartRoutine(throwing());
    host->StopRoutine(first);
    // Stopping through the handle takes effect at once, without a frame in between.
    EXPECT_FALSE(first.IsRunning());
    // The exception leaves the coroutine during this frame. It has to be caught and logged by the
    // routine runner, otherwise it would escape into the test.
    StepFrames(1);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(log().Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsAtItsNextSuspension) {
    auto routine = [](Host& self, std::vector<int>& out) -> Routine {
        co_await WaitForNextFrame{};
        self.sceneObject().SetActive(false);
        // Deactivation cannot interrupt code that is already running, so this step is still
        // recorded. The wait after it is where the routine ends.
        out.push_back(1);
        co_await WaitForNextFrame{};
        out.push_back(2);
    };
    host->StartRoutine(routine(*host, steps));
    StepFrames(3);
    EXPECT_EQ(steps, std::vector<int>{1});
}

} // namespace
