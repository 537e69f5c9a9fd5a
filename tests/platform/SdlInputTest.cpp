/*
 * Hand-made SDL events are turned into engine input, and the resulting touches, buttons, keys and
 * wheel turns are checked frame by frame. The fixture's translator makes zero or more InputEvents
 * of each SDL event, Feed pushes them to the input, and a stepped frame has to follow before the
 * state is read. The translator remembers fingers and stick positions between events, so the order
 * of events within a test matters. The last test goes through a real window and SDL's own queue
 * instead.
 */
#include "DrawingTestSupport.h"
#include "platform/window/sdl/SdlEventTranslator.h"
#include "platform/window/sdl/SdlWindow.h"
#include "support/EngineFixture.h"

using namespace platform;
using Kind = InputEvent::Kind;

namespace {

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The
// default device is an ordinary one, distinct from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Positions are in window units, not pixels. Passing SDL_TOUCH_MOUSEID as the source marks a click
// that SDL made up from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// A non-zero repeat marks a key-down that comes from holding the key rather than from a new press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

class SdlInputTest : public testing_support::EngineFixture {
protected:
    // A window of 640 x 360 units backed by 1280 x 720 pixels: mouse positions double, while
    // finger fractions are multiplied by the pixel size.
    SdlInputTest() { translator.SetSizes({640, 360}, {1280, 720}); }
    void Feed(const SDL_Event& event) {
        for (const InputEvent& translated : translator.Translate(event)) {
            input().Push(translated);
        }
    }
    sdl::SdlEventTranslator translator;
};

TEST_F(SdlInputTest, FingersGetTheLowestFreeIdAndBottomLeftPixels) {
    const auto first = translator.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, Kind::TouchDown);
    EXPECT_EQ(first[0].id, 0);
    // 0.25 of 1280 is 320; y is turned over to count from the bottom, (1 - 0.25) * 720 = 540.
    EXPECT_EQ(first[0].position, glm::vec2(320.0f, 540.0f));
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f))[0].id, 1);
    // Lifting finger 9001 frees id 0, which the next new finger takes, while finger 42 keeps id 1
    // throughout.
    translator.Translate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f))[0].id, 0);
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f))[0].id, 1);
    // Finger 5555 never went down, so its motion has no id to report and is dropped.
    EXPECT_TRUE(translator.Translate(Finger(SDL_FINGERMOTION, 5555, 0.5f, 0.5f)).empty());
    // SDL's touches made from the mouse are not fingers.
    EXPECT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
}

TEST_F(SdlInputTest, TouchPhasesFrameByFrame) {
    struct FrameStep {
        std::vector<SDL_Event> events;
        TouchPhase phase;
        glm::vec2 position;
    };
    // One entry per frame. An empty list means no event arrived, and the touch must then turn
    // Stationary at its last position. The release also carries a position: y = 0 is the top edge,
    // 720 when counted from the bottom.
    const FrameStep steps[] = {
        {{Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)}, TouchPhase::Began, {640.0f, 360.0f}},
        {{}, TouchPhase::Stationary, {640.0f, 360.0f}},
        {{Finger(SDL_FINGERMOTION, 3, 0.75f, 0.5f)}, TouchPhase::Moved, {960.0f, 360.0f}},
        {{}, TouchPhase::Stationary, {960.0f, 360.0f}},
        {{Finger(SDL_FINGERUP, 3, 0.75f, 0.0f)}, TouchPhase::Ended, {960.0f, 720.0f}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (const SDL_Event& event : steps[i].events) {
            Feed(event);
        }
        StepFrames(1);
        // The touch still counts in the frame where it ends, so that game code can see the Ended
        // phase; it disappears one frame later.
        ASSERT_EQ(input().touchCount(), 1);
        EXPECT_EQ(input().GetTouch(0).phase, steps[i].phase);
        EXPECT_EQ(input().GetTouch(0).position, steps[i].position);
        EXPECT_EQ(input().GetTouch(0).fingerId, 0);
    }
    StepFrames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlInputTest, MouseButtonsScaledToPixelsAndKeys) {
    // (100, 60) doubles to (200, 120), and from the bottom that is 720 - 120 = 600. SDL numbers
    // the right button 3, the engine 1.
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 60));
    // Made from a touch, so it must be ignored: button 0 stays up and the mouse stays where the
    // right click put it.
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_a));
    StepFrames(1);
    EXPECT_TRUE(input().GetMouseButtonDown(1));
    EXPECT_FALSE(input().GetMouseButton(0));
    EXPECT_EQ(input().mousePosition(), glm::vec2(200.0f, 600.0f));
    EXPECT_TRUE(input().GetButtonDown("Cancel"));
    // Letter keys use their character code as the Key value.
    EXPECT_TRUE(input().GetKeyDown(static_cast<Key>('a')));
    Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 60));
    // A repeat must leave the key held without reporting a second press.
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_a, 1));
    StepFrames(1);
    EXPECT_TRUE(input().GetMouseButtonUp(1));
    EXPECT_FALSE(input().GetMouseButton(1));
    EXPECT_FALSE(input().GetKeyDown(static_cast<Key>('a')));
    EXPECT_TRUE(input().GetKey(static_cast<Key>('a')));
    EXPECT_EQ(sdl::SdlEventTranslator::KeyOf(SDLK_F11), Key::F11);
    // The system's back key shares Escape, so it reaches "Cancel" too; a key without a mapping
    // gives Unknown.
    EXPECT_EQ(sdl::SdlEventTranslator::KeyOf(SDLK_AC_BACK), Key::Escape);
    EXPECT_EQ(sdl::SdlEventTranslator::KeyOf(SDLK_F3), Key::Unknown);
}

TEST_F(SdlInputTest, GamepadBAndBackAreTheBackKey) {
    // No release is fed between the turns, so the press of Back must count as new even though B
    // was never let go.
    for (const auto& [button, back] :
         {std::pair{SDL_CONTROLLER_BUTTON_B, true}, std::pair{SDL_CONTROLLER_BUTTON_BACK, true},
          std::pair{SDL_CONTROLLER_BUTTON_A, false}}) {
        SCOPED_TRACE(button);
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = static_cast<Uint8>(button);
        Feed(event);
        StepFrames(1);
        EXPECT_EQ(input().GetButtonDown("Cancel"), back);
    }
}

TEST_F(SdlInputTest, WheelTurnsOfAFrameAddUp) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = -1.0f;
    Feed(event);
    // Both turns fall into one frame and are summed: -1 + -0.5 = -1.5.
    event.wheel.preciseY = -0.5f;
    event.wheel.preciseX = 2.0f;
    Feed(event);
    StepFrames(1);
    EXPECT_EQ(input().mouseScrollDelta(), glm::vec2(2.0f, -1.5f));
    // The event still holds x = 2 and y = -0.5 from before, so flipping the direction must give
    // (-2, 0.5).
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Feed(event);
    StepFrames(1);
    EXPECT_EQ(input().mouseScrollDelta(), glm::vec2(-2.0f, 0.5f)) << "a flipped wheel is turned back";
    // The sum starts from zero each frame, so a frame without turns reports none.
    StepFrames(1);
    EXPECT_EQ(input().mouseScrollDelta(), glm::vec2(0.0f));
}

TEST_F(SdlInputTest, TheLeftStickPushedPastHalfWayHoldsAnArrow) {
    // Axis values run from -32768 to 32767. Each push is followed by a frame, so the Down and Up
    // checks after it refer to that push alone.
    auto stick = [this](SDL_GameControllerAxis axis, int value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = static_cast<Sint16>(value);
        Feed(event);
        StepFrames(1);
    };
    stick(SDL_CONTROLLER_AXIS_LEFTX, 10000);
    EXPECT_FALSE(input().GetKey(Key::Right)) << "not far enough";
    stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_TRUE(input().GetKeyDown(Key::Right));
    // 12000 is about 0.37 of full travel, under the half needed to press, yet the arrow stays
    // held. The lower release point keeps a stick near the threshold from flickering.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    EXPECT_TRUE(input().GetKey(Key::Right)) << "held until it comes most of the way back";
    // Crossing straight to the other side must release one arrow and press the opposite one within
    // the same frame.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_TRUE(input().GetKeyUp(Key::Right));
    EXPECT_TRUE(input().GetKeyDown(Key::Left));
    // SDL's vertical axis is negative when pushed up.
    stick(SDL_CONTROLLER_AXIS_LEFTY, -20000);
    EXPECT_TRUE(input().GetKeyDown(Key::Up));
    // The axes are tracked separately, so centring x leaves Up held.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(input().GetKeyUp(Key::Left));
    EXPECT_TRUE(input().GetKey(Key::Up));
}

TEST_F(SdlInputTest, TheGamepadsPadAndAAreTheArrowsAndEnter) {
    for (const auto& [button, key] : {std::pair{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
                                      std::pair{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                                      std::pair{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
                                      std::pair{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
                                      std::pair{SDL_CONTROLLER_BUTTON_A, Key::Return}}) {
        SCOPED_TRACE(button);
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = static_cast<Uint8>(button);
        Feed(event);
        StepFrames(1);
        EXPECT_TRUE(input().GetKeyDown(key));
        // Released before the next button, so that each turn starts with nothing held.
        event.type = SDL_CONTROLLERBUTTONUP;
        Feed(event);
        StepFrames(1);
        EXPECT_TRUE(input().GetKeyUp(key));
        EXPECT_FALSE(input().GetButtonDown("Cancel"));
    }
}

TEST_F(SdlInputTest, WindowWithoutADisplayReportsCloseAndPassesInput) {
    // Has to come before the window is constructed, because that is when SDL opens its display.
    testing_support::UseWindowWithoutDisplay();
    sdl::SdlWindow window("Gloomfen test", 320, 200);
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window.drawableSize(), glm::ivec2(320, 200));
    SDL_Event key = KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    // SDL copies the event into its queue, and PumpEvents takes it from there, so this covers the
    // window's own translation rather than the fixture's.
    SDL_PushEvent(&key);
    EXPECT_TRUE(window.PumpEvents(input()));
    StepFrames(1);
    EXPECT_TRUE(input().GetKeyDown(Key::Space));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The return value says whether to keep running; a quit request turns it false.
    EXPECT_FALSE(window.PumpEvents(input()));
}

} // namespace
