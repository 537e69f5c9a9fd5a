/*
 * Feeds touches, clicks and keys through the fixture and checks what the input object reports
 * after each stepped frame. Events sent between two steps are seen at the next step, and "down"
 * and "up" answers hold for one frame while "held" answers last until release.
 */
#include "platform/input/Input.h"

#include "support/EngineFixture.h"

using namespace platform;

namespace {

using InputTest = testing_support::EngineFixture;

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    struct Frame {
        // Sent before the frame is stepped; the remaining members are what must be seen after it.
        std::function<void(InputTest&)> events;
        int count;
        TouchPhase phase;
        glm::vec2 delta;
    };
    const std::vector<Frame> frames = {
        {[](InputTest& t) {
             t.TouchDown(0, {10, 10});
         },
         1,
         TouchPhase::Began,
         {0, 0}},
        {[](InputTest&) {}, 1, TouchPhase::Stationary, {0, 0}},
        {[](InputTest& t) {
             // From (10, 10) to (15, 12) gives the expected delta of (5, 2).
             t.TouchMove(0, {15, 12});
         },
         1,
         TouchPhase::Moved,
         {5, 2}},
        {[](InputTest& t) { t.TouchUp(0); }, 1, TouchPhase::Ended, {0, 0}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].events(*this);
        StepFrames(1);
        ASSERT_EQ(input().touchCount(), frames[i].count) << "frame " << i;
        EXPECT_EQ(input().GetTouch(0).phase, frames[i].phase) << "frame " << i;
        EXPECT_EQ(input().GetTouch(0).deltaPosition, frames[i].delta) << "frame " << i;
    }
    // The lifted touch was still counted in the frame that reported Ended; it is gone one frame
    // later.
    StepFrames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwo) {
    // Both events arrive before one step. The release has to be held back a frame, or the press
    // would never be seen.
    TouchDown(3, {1, 1});
    TouchUp(3);
    Click({5, 5});
    StepFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes an index, not a finger: finger 3 is the only touch and so stands at 0.
    EXPECT_EQ(input().GetTouch(0).fingerId, 3);
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_TRUE(input().GetMouseButton(0));
    StepFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input().GetMouseButtonDown(0));
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_FALSE(input().GetMouseButton(0));
    StepFrames(1);
    EXPECT_FALSE(input().GetMouseButtonUp(0));
}

TEST_F(InputTest, EscapeIsTheCancelButtonForOneFrame) {
    KeyDown(Key::Escape);
    StepFrames(1);
    EXPECT_TRUE(input().GetButtonDown("Cancel"));
    EXPECT_TRUE(input().GetKey(Key::Escape));
    // Cancel answers only in the frame of the press, though the key is still held.
    StepFrames(1);
    EXPECT_FALSE(input().GetButtonDown("Cancel"));
    EXPECT_TRUE(input().GetKey(Key::Escape));
    KeyUp(Key::Escape);
    StepFrames(1);
    EXPECT_TRUE(input().GetKeyUp(Key::Escape));
    EXPECT_FALSE(input().GetKey(Key::Escape));
}

} // namespace
