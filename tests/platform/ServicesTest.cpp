/*
 * Exercises per-engine state, random draws, whole-file writes and scaled game time. The state
 * handles are constants shared by the program, but the object reached through one belongs to the
 * current engine, so the same handle gives 5 under one engine and 0 under the next. The first test
 * makes and ends its engines itself, while the rest run inside the fixture's engine and use its
 * data folder, log and frame stepping.
 */
#include "platform/engine/Engine.h"
#include "platform/files/WholeFile.h"
#include "platform/services/EngineState.h"
#include "platform/time/Random.h"
#include "support/EngineFixture.h"

#include <sys/stat.h>

using namespace platform;

namespace {

using ServicesTest = testing_support::EngineFixture;

struct Tally {
    int value = 0;
};
const EngineState<Tally> tally;

// Asks for another entry as it goes, as the environment registry's objects do while closing.
struct Asking {
    static inline int gone = 0;
    Asking() = default;
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
    ~Asking();
};
const EngineState<Asking> asking;
const EngineState<Asking> askedWhileGoing;
// The first object to go creates a second one in the middle of the clearing; that one finds `gone`
// at 2 and asks for nothing, so the chain ends.
Asking::~Asking() {
    ++gone;
    if (gone == 1) {
        (void)*askedWhileGoing;
    }
}

TEST(RunRecordTest, EachEngineStartsFreshAndDropsItsStateAsItEnds) {
    Engine first;
    tally->value = 5;
    {
        Engine second;
        EXPECT_EQ(tally->value, 0);
        tally->value = 7;
    }
    EXPECT_EQ(tally->value, 5) << "the first engine's state is back once the second has gone";
    (void)*asking;
    // Zeroed before the shutdown, since the destructor asks for the second entry only when its
    // count reaches exactly 1.
    Asking::gone = 0;
    first.Shutdown();
    EXPECT_EQ(Asking::gone, 2) << "an entry asked for while the record clears goes too";
    EXPECT_EQ(tally->value, 0);
}

TEST_F(ServicesTest, RandomRangesKeepTheirEndsAndReplayFromASeed) {
    Random::InitState(7);
    bool sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        const int drawn = Random::Range(0, 3);
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, 3);
        // Whole-number ranges leave the upper end out, so 2 is the highest draw from 0 to 3; float
        // ranges may return theirs.
        sawMax = sawMax || drawn == 2;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    Random::InitState(99);
    const int a = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST_F(ServicesTest, WholeFileWriteReplacesAtomicallyAndLeavesTheOldFileOnFailure) {
    const auto path = dataFolder() / "nested" / "file.txt";
    ASSERT_TRUE(WriteFileWhole(path, "first"));
    ASSERT_TRUE(WriteFileWhole(path, "second"));
    EXPECT_EQ(ReadFileWhole(path).value_or(""), "second");
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "file.txt") << "temporary left behind";
    }
    // Root ignores the folder's permission bits, so the write would succeed there and the check
    // would fail.
    if (::geteuid() != 0) {
        ::chmod(path.parent_path().c_str(), 0500);
        EXPECT_FALSE(WriteFileWhole(path, "third"));
        ::chmod(path.parent_path().c_str(), 0700);
        EXPECT_EQ(ReadFileWhole(path).value_or(""), "second");
    }
    EXPECT_FALSE(WriteFileWhole(path / "under-a-file", "x"));
    EXPECT_GE(log().Count(LogLevel::Error, "cannot write"), 1);
    EXPECT_FALSE(ReadFileWhole(dataFolder() / "missing").has_value());
}

TEST_F(ServicesTest, TimeScaleScalesGameTimeButNotTheFrameCount) {
    StepFrames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    Time::SetTimeScale(0.5f);
    StepFrames(60);
    // The first 60 frames add 1 second and the next 60 add 60 / 120 = 0.5.
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 120.0f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 120);
}

} // namespace
