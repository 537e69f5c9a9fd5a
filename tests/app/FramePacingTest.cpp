// The program's frame pacing on a clock the test moves: how long each frame lasts, and what it
// waits on, for a display whose vsync waits, one whose vsync does not, none, and an idle screen.
#include "app/FramePacing.h"

#include "platform/drawing/headless/RecordingRenderBackend.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using gloomfen::FramePacing;
using Clock = FramePacing::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

/// A window that only answers what pacing asks of it: the refresh it claims, and the waits for
/// input, which pass on the test's clock.
class PacedWindow final : public platform::Window {
public:
    explicit PacedWindow(Clock::time_point& now) : _now(now) {}

    bool PumpEvents(platform::Input&) override { return true; }
    void WaitForEvents(microseconds longest) override {
        waits.push_back(longest);
        _now += longest;
    }
    std::optional<microseconds> vsyncPeriod() const override { return vsync; }
    platform::RenderBackend& backend() override { return _backend; }
    glm::ivec2 drawableSize() const override { return {64, 64}; }
    void CaptureNextFrame() override {}
    std::shared_ptr<platform::Picture> TakeCapture() override { return nullptr; }

    std::optional<microseconds> vsync;
    std::vector<microseconds> waits;

private:
    Clock::time_point& _now;
    platform::headless::RecordingRenderBackend _backend{{64, 64}, false};
};

class FramePacingTest : public ::testing::Test {
protected:
    FramePacing::Timer FakeTimer() {
        FramePacing::Timer timer;
        timer.now = [this] { return now; };
        timer.sleepUntil = [this](Clock::time_point until) {
            sleeps.push_back(until - now);
            now = std::max(now, until);
        };
        return timer;
    }

    /// One frame that works (or waits on the display) for `busy`; what pacing did after it.
    struct After {
        std::optional<Clock::duration> slept;
        std::optional<microseconds> waited;
        Clock::duration frame;
    };
    After Frame(microseconds busy, bool shownChanged, bool oneShot = true) {
        sleeps.clear();
        window.waits.clear();
        const Clock::time_point start = now;
        pacing.StartFrame();
        now += busy;
        pacing.EndFrame(shownChanged, oneShot);
        After after{{}, {}, now - start};
        if (!sleeps.empty()) {
            after.slept = sleeps.back();
        }
        if (!window.waits.empty()) {
            after.waited = window.waits.back();
        }
        EXPECT_LE(sleeps.size() + window.waits.size(), 1u) << "one wait a frame at most";
        return after;
    }

    Clock::time_point now{std::chrono::hours(1)};
    std::vector<Clock::duration> sleeps;
    PacedWindow window{now};
    FramePacing pacing{window, FakeTimer()};
};

constexpr microseconds Refresh{16667};

TEST_F(FramePacingTest, VsyncIsFollowedOnlyWhenTheShownFrameReallyWaitedElseFramesComeAt60Hz) {
    struct Case {
        const char* what;
        std::optional<microseconds> vsync;
        microseconds busy;
        bool shownChanged;
        bool sleeps;
    };
    const Case cases[] = {
        {"the display waited a whole refresh", Refresh, Refresh, true, false},
        {"the display waited four fifths of one", Refresh, microseconds(13334), true, false},
        {"vsync claimed but the frame came back at once", Refresh, milliseconds(2), true, true},
        {"just short of four fifths", Refresh, microseconds(13332), true, true},
        {"nothing shown: the display was not asked to wait", Refresh, Refresh, false, true},
        {"a 120 Hz display that waited", microseconds(8333), microseconds(8333), true, false},
        {"no vsync at all", std::nullopt, milliseconds(3), true, true},
    };
    for (const Case& c : cases) {
        window.vsync = c.vsync;
        const After after = Frame(c.busy, c.shownChanged);
        EXPECT_EQ(after.slept.has_value(), c.sleeps) << c.what;
        EXPECT_FALSE(after.waited) << c.what;
        if (c.sleeps) {
            EXPECT_EQ(after.frame, FramePacing::FrameTime) << c.what;
        } else {
            EXPECT_EQ(after.frame, c.busy) << c.what;
        }
    }
}

TEST_F(FramePacingTest, AFrameLongerThanItsTimeIsFollowedAtOnce) {
    const After after = Frame(milliseconds(40), true);
    ASSERT_TRUE(after.slept);
    EXPECT_LE(*after.slept, Clock::duration::zero());
    EXPECT_EQ(after.frame, milliseconds(40));
}

TEST_F(FramePacingTest, After30UnchangedFramesItWaitsForInputUpTo50MsAndAChangeBringsBack60Hz) {
    window.vsync = Refresh;
    for (int frame = 1; frame < FramePacing::FramesBeforeIdle; ++frame) {
        const After after = Frame(milliseconds(1), false);
        EXPECT_FALSE(pacing.idle()) << frame;
        EXPECT_TRUE(after.slept) << frame;
        EXPECT_EQ(after.frame, FramePacing::FrameTime) << frame;
    }
    // The 30th: what is left of 50 ms after the frame's own work goes to waiting for input.
    After after = Frame(milliseconds(4), false);
    EXPECT_TRUE(pacing.idle());
    EXPECT_FALSE(after.slept);
    EXPECT_EQ(after.waited, FramePacing::IdleFrameTime - milliseconds(4));
    EXPECT_EQ(after.frame, FramePacing::IdleFrameTime);

    // A frame that took the whole idle time already waits no more.
    after = Frame(milliseconds(60), false);
    EXPECT_FALSE(after.waited);
    EXPECT_FALSE(after.slept);

    // A change on screen ends the idling: this frame follows vsync, the next unchanged one 60 Hz.
    after = Frame(Refresh, true);
    EXPECT_FALSE(pacing.idle());
    EXPECT_FALSE(after.slept);
    EXPECT_FALSE(after.waited);
    after = Frame(milliseconds(1), false);
    EXPECT_EQ(after.frame, FramePacing::FrameTime);
    EXPECT_FALSE(after.waited);

    // A changed frame whose vsync did not wait also ends it, and sleeps to 60 Hz.
    for (int frame = 0; frame < FramePacing::FramesBeforeIdle; ++frame) {
        Frame(milliseconds(1), false);
    }
    ASSERT_TRUE(pacing.idle());
    after = Frame(milliseconds(1), true);
    EXPECT_FALSE(pacing.idle());
    EXPECT_EQ(after.frame, FramePacing::FrameTime);
}

TEST_F(FramePacingTest, FramesThatMoveOnlyAmbientLoopsComeAt15HzWaitingForInputUntilAOneShotMoves) {
    window.vsync = Refresh;
    for (int frame = 1; frame < FramePacing::FramesBeforeAmbient; ++frame) {
        const After after = Frame(milliseconds(1), true, false);
        EXPECT_FALSE(pacing.ambient()) << frame;
        EXPECT_EQ(after.frame, FramePacing::FrameTime) << frame;
    }
    // Changed frames still, but only ambient: the rest of a fifteenth of a second waits for input,
    // even on a display whose vsync did wait.
    After after = Frame(milliseconds(3), true, false);
    EXPECT_TRUE(pacing.ambient());
    EXPECT_FALSE(pacing.idle());
    EXPECT_EQ(after.waited, FramePacing::AmbientFrameTime - milliseconds(3));
    after = Frame(Refresh, true, false);
    EXPECT_EQ(after.frame, FramePacing::AmbientFrameTime);

    // A one-shot (a touch, a walk, a reveal) brings the full rate back at once.
    after = Frame(milliseconds(1), true, true);
    EXPECT_FALSE(pacing.ambient());
    EXPECT_FALSE(after.waited);
    EXPECT_EQ(after.frame, FramePacing::FrameTime);

    // Ambient frames that stop changing the screen go idle, and wait the idle time.
    for (int frame = 0; frame < FramePacing::FramesBeforeIdle; ++frame) {
        after = Frame(milliseconds(1), false, false);
    }
    EXPECT_TRUE(pacing.idle());
    EXPECT_EQ(after.frame, FramePacing::IdleFrameTime);
}

} // namespace
