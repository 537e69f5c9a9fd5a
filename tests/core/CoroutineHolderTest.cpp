/*
 * Exercises the per-frame job runner: jobs are held, called once a frame in the order they were
 * added, and dropped when they report being done, throw, are released or lose their component.
 * Most tests hold jobs on small recorders that write their names into a shared list, then step one
 * frame and compare that list. Jobs and the runner's state are static, while the holder object
 * lives in the world, so several tests destroy the holder or restart the engine to see what
 * survives. Coroutines held through the same class are tied to the holder object instead and end
 * with it.
 */
#include "core/CoroutineHolder.h"

#include "core/ManagedEnvironment.h"
#include "support/EngineFixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tamboro::Tools::CoroutineHolder;
using Tamboro::Tools::ManagedEnvironment;
using Tamboro::Tools::Poolable;

// A job is identified by the object and the method together, so one recorder can supply several
// distinct jobs.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    int framesLeft = 1000;
    bool Step() {
        calls->push_back(name);
        // True asks for another frame. The count drops before the comparison, so a value of 1
        // gives one call and then false, which ends the job.
        return --framesLeft > 0;
    }
    bool Other() {
        calls->push_back(name + ".Other");
        return true;
    }
    bool Throw() {
        calls->push_back(name + " throws");
        throw std::runtime_error("broken job");
    }
};

class CoroutineHolderTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    Recorder c{&calls, "c"};

    // Jobs point at the recorders, which die with this fixture, so they are all released first.
    // This body runs before the base destructor, and releasing a job that isn't held just returns
    // false.
    ~CoroutineHolderTest() override {
        for (Recorder* recorder : {&a, &b, &c}) {
            CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Step>(recorder));
            CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Other>(recorder));
            CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Throw>(recorder));
        }
    }

    std::vector<std::string> Frame() {
        // Clears first, so the result holds only the calls of this one frame.
        calls.clear();
        StepFrames(1);
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(CoroutineHolderTest, RunnerStartsWithTheFirstJobOnAHolderKeptAcrossLoads) {
    // Holding a job is what brings the runner and its holder into being; nothing is set up
    // beforehand.
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&a));
    ASSERT_TRUE(CoroutineHolder::running());
    CoroutineHolder* holder = CoroutineHolder::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sceneObject().name(), "[SINGLETON]CoroutineHolder");
    EXPECT_EQ(holder->sceneObject().scene(), &world().dontDestroyOnLoadScene());
    EXPECT_TRUE(calls.empty()) << "the first pass comes one frame later";
    EXPECT_EQ(Frame(), Calls{"a"});
    EXPECT_EQ(Frame(), Calls{"a"});
}

TEST_F(CoroutineHolderTest, EqualJobsAreHeldOnceAndAFreshEqualJobReleases) {
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&a));
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&a));
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Other>(&a));
    // Three holds leave two jobs: the repeated Step is dropped as equal, while Other on the same
    // recorder counts separately.
    EXPECT_EQ(CoroutineHolder::enumerators().count(), 2u);
    EXPECT_EQ(Frame(), (Calls{"a", "a.Other"}));
    EXPECT_TRUE(CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Step>(&a)));
    // The second release finds nothing, which shows that holding twice didn't keep a count of two;
    // b was never held.
    EXPECT_FALSE(CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Step>(&a)));
    EXPECT_FALSE(CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Step>(&b)));
    EXPECT_EQ(Frame(), Calls{"a.Other"});
}

TEST_F(CoroutineHolderTest, DoneJobIsCalledOnceAndThrowingJobIsLoggedAndDropped) {
    // One frame left, so a's first call is also its last.
    a.framesLeft = 1;
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&a));
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Throw>(&b));
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&c));
    // The exception from b doesn't stop the pass: c is still called after it, and only c remains
    // for the next frame.
    EXPECT_EQ(Frame(), (Calls{"a", "b throws", "c"}));
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "Coroutine Catcher :\nbroken job"), 1);
    EXPECT_EQ(Frame(), Calls{"c"});
    EXPECT_EQ(CoroutineHolder::enumerators().count(), 1u);
}

// A job that releases the one after it, the one before it, itself, and adds new ones.
struct Meddler {
    std::vector<std::string>* calls;
    Recorder* before;
    Recorder* after;
    Recorder* added;
    bool Step() {
        calls->push_back("meddler");
        // This one was already called in the current pass, so its release shows only from the next
        // frame on.
        CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Step>(before));
        // Still waiting for its turn in this pass, so it must not be called any more.
        CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Step>(after));
        // Appended to the list being walked, and reached before this same pass ends.
        CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(added));
        // Returns true after releasing itself; the release has to win, or the job would be called
        // again next frame.
        CoroutineHolder::ReleasePoolable(Poolable::Of<&Meddler::Step>(this));
        return true;
    }
};

TEST_F(CoroutineHolderTest, ChangesDuringAPassApplyInThatPass) {
    // a stands before the meddler, b after it, and c isn't held until the meddler adds it. The
    // first pass therefore gives a, meddler, c and the second only c.
    Meddler meddler{&calls, &a, &b, &c};
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&a));
    CoroutineHolder::HoldPoolable(Poolable::Of<&Meddler::Step>(&meddler));
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&b));
    EXPECT_EQ(Frame(), (Calls{"a", "meddler", "c"}));
    EXPECT_EQ(Frame(), Calls{"c"});
}

TEST_F(CoroutineHolderTest, NullJobChangesNothing) {
    // Three ways to have no job: a default one, a method on a null object, and a null callable.
    CoroutineHolder::HoldPoolable(Poolable{});
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(static_cast<Recorder*>(nullptr)));
    CoroutineHolder::HoldPoolable(Poolable::From(nullptr));
    EXPECT_FALSE(CoroutineHolder::running());
    EXPECT_EQ(world().FindObjectsOfType<CoroutineHolder>().size(), 0u);
}

template <class Hook> class TickerOf : public platform::Behaviour, public Hook {
public:
    // Points at a counter outside the component, so the test can still read it once the component
    // is freed.
    int* ticks = nullptr;
    bool Tick() {
        ++*ticks;
        return true;
    }
    // Adds to the same counter as Tick but is a different method, and so a different job.
    bool Tock() { return Tick(); }
};
struct NoHook {};

// Plain components are found through the index, hooked ones through their hook; both keep their
// handle alive while held, and both jobs go once the component is freed.
template <class Ticker> void DestroyedComponentDropsItsJob(testing_support::EngineFixture& fixture) {
    // Declared here so that it outlives the component, which is freed during the steps below.
    int ticks = 0;
    auto* ticker = fixture.CreateObject("Ticker")->AddComponent<Ticker>();
    ticker->ticks = &ticks;
    CoroutineHolder::HoldPoolable(Poolable::Of<&Ticker::Tick>(ticker));
    CoroutineHolder::HoldPoolable(Poolable::Of<&Ticker::Tick>(ticker));
    EXPECT_EQ(CoroutineHolder::enumerators().count(), 1u);
    fixture.StepFrames(1);
    EXPECT_EQ(ticks, 1);
    platform::Destroy(&ticker->sceneObject());
    // Destruction takes effect at the end of a frame. The first of these three frames still calls
    // the job, taking ticks from 1 to 2, and the other two must add nothing.
    fixture.StepFrames(3);
    EXPECT_EQ(ticks, 2) << "called until the end of the frame that frees it";
    EXPECT_EQ(CoroutineHolder::enumerators().count(), 0u);
}

TEST_F(CoroutineHolderTest, JobOfADestroyedComponentIsDropped) {
    // The second call expects a count of exactly one after its holds, so it relies on the first
    // having left no job behind.
    DestroyedComponentDropsItsJob<TickerOf<NoHook>>(*this);
    DestroyedComponentDropsItsJob<TickerOf<Tamboro::Tools::FrameJobHook>>(*this);
}

// A hooked component's second job goes to the index; once the component is freed, the pass drops
// it by its handle without touching the freed hook.
TEST_F(CoroutineHolderTest, AFreedHookedComponentsJobInTheIndexIsDropped) {
    using Ticker = TickerOf<Tamboro::Tools::FrameJobHook>;
    int ticks = 0;
    auto* ticker = CreateObject("Ticker")->AddComponent<Ticker>();
    ticker->ticks = &ticks;
    CoroutineHolder::HoldPoolable(Poolable::Of<&Ticker::Tick>(ticker));
    // The hook is taken by Tick, so this second job on the same component is kept the other way.
    CoroutineHolder::HoldPoolable(Poolable::Of<&Ticker::Tock>(ticker));
    StepFrames(1);
    EXPECT_EQ(ticks, 2);
    platform::Destroy(&ticker->sceneObject());
    StepFrames(3);
    // Both jobs run in two frames, one before the destruction and one during it: 2 + 2 = 4.
    EXPECT_EQ(ticks, 4) << "both called until the end of the frame that frees it";
    EXPECT_EQ(CoroutineHolder::enumerators().count(), 0u);
}

TEST_F(CoroutineHolderTest, CallableJobsAreEqualOnlyToTheirOwnCopies) {
    int ticks = 0;
    const Poolable job = Poolable::From([&ticks] { return ++ticks < 3; });
    CoroutineHolder::HoldPoolable(job);
    CoroutineHolder::HoldPoolable(job);
    // The same code in a separately made job isn't equal to the first, so this is a second entry.
    CoroutineHolder::HoldPoolable(Poolable::From([&ticks] { return ++ticks < 3; }));
    EXPECT_EQ(CoroutineHolder::enumerators().count(), 2u);
    EXPECT_TRUE(CoroutineHolder::ReleasePoolable(job));
    StepFrames(5);
    // With the first job released, the other runs alone: it returns true at 1 and 2, false at 3,
    // and the last two frames call nothing.
    EXPECT_EQ(ticks, 3);
}

TEST_F(CoroutineHolderTest, HeldRoutineOutlivesItsCallersScene) {
    int resumed = 0;
    // The counter comes in as a parameter and not as a capture: a coroutine reaches captures
    // through the lambda object, which may be gone before the coroutine ends.
    auto counting = [](int& count) -> platform::Routine {
        for (;;) {
            ++count;
            co_await platform::WaitForNextFrame{};
        }
    };
    auto handle = CoroutineHolder::HoldCoroutine(counting(resumed));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(resumed, 1) << "the first step runs inside the call";
    platform::Scene& level = world().CreateScene("Level");
    // The new scene is made active first, so that the scene the routine was started from can go.
    world().SetActiveScene(level);
    // Picks the first scene if it is the untitled one, and otherwise falls back to the new scene.
    world().UnloadScene(world().scenes().front()->name() == "Untitled" ? *world().scenes().front() : level);
    StepFrames(2);
    // One step inside the call and one in each of the two frames after the unload make 3.
    EXPECT_EQ(resumed, 3);
}

TEST_F(CoroutineHolderTest, RunnerRestartsInANewEngineWithoutTheOldJobs) {
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&a));
    StepFrames(1);
    // Job a is still held here on purpose; the restart itself has to discard it and stop the
    // runner.
    RestartEngine();
    EXPECT_FALSE(CoroutineHolder::running());
    EXPECT_EQ(CoroutineHolder::enumerators().count(), 0u);
    CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&b));
    EXPECT_EQ(Frame(), Calls{"b"});
}

TEST_F(CoroutineHolderTest, WhenTheHolderGoesTheRunnerGoesOnAtOnceOnANewOne) {
    // One way for the holder to disappear; the flag says whether it must first be created inside
    // an environment that can be closed.
    struct Ending {
        const char* name;
        bool inItsOwnEnvironment;
        std::function<void(CoroutineHolder&)> end;
    };
    const std::vector<Ending> endings = {
        {"its object destroyed", false,
         [](CoroutineHolder& holder) { platform::Destroy(&holder.sceneObject()); }},
        {"the component destroyed", false, [](CoroutineHolder& holder) { platform::Destroy(&holder); }},
        {"its environment closed", true,
         [](CoroutineHolder&) { ManagedEnvironment::Instance().CloseEnvironment("Level"); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Starts each case without a holder, so the next held job creates a fresh one.
        RestartEngine();
        if (ending.inItsOwnEnvironment) {
            auto& environments = ManagedEnvironment::Instance();
            // Has to come before the first job is held, because the holder is created in the
            // environment that is current then, and closing that one takes the holder along.
            environments.SwitchEnvironment(environments.CreateNewEnvironment("Level"));
        }
        CoroutineHolder::HoldPoolable(Poolable::Of<&Recorder::Step>(&a));
        // Local to this pass and written to by the routine, so the routine must have ended before
        // the pass does.
        int resumed = 0;
        auto counting = [](int& count) -> platform::Routine {
            for (;;) {
                ++count;
                co_await platform::WaitForNextFrame{};
            }
        };
        auto held = CoroutineHolder::HoldCoroutine(counting(resumed));
        CoroutineHolder* old = CoroutineHolder::Instance();
        EXPECT_EQ(Frame(), Calls{"a"});
        ending.end(*old);
        EXPECT_EQ(Frame(), Calls{"a"}) << "the frame the holder goes in";
        // The job list outlives the holder, and the replacement picks it up in the very next
        // frame.
        EXPECT_EQ(Frame(), Calls{"a"}) << "no frame missed";
        EXPECT_TRUE(CoroutineHolder::running());
        CoroutineHolder* now = CoroutineHolder::Instance();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, old);
        EXPECT_FALSE(held.IsRunning()) << "the routines it held end with it";
        // The replacement is the only holder; the old one isn't left in the world beside it.
        EXPECT_EQ(world().FindObjectsOfType<CoroutineHolder>().size(), 1u);
        CoroutineHolder::ReleasePoolable(Poolable::Of<&Recorder::Step>(&a));
    }
}

} // namespace
