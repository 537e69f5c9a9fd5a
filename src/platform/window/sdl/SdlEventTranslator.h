#pragma once

#include "platform/input/Input.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {

/// Turns SDL events into the platform's input events: touches with finger ids from 0 up (the
/// lowest free one), positions in drawable pixels with the origin at the bottom left, mouse
/// buttons 0 to 2, keys, and the device's back button as "Cancel". SDL's own copies (mouse
/// events made from touches and touches made from the mouse) are left out.
class SdlEventTranslator {
public:
    /// The window's size in points and its drawable size in pixels.
    void SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    /// The input events this SDL event stands for (often none).
    std::vector<InputEvent> Translate(const SDL_Event& event);
    static Key KeyOf(SDL_Keycode code);

private:
    glm::vec2 FromWindowPoint(float x, float y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    int FingerIndex(SDL_FingerID finger, bool create);
    void ReleaseFinger(SDL_FingerID finger);
    /// A gamepad stick pushed past half way is an arrow held down, until it comes back.
    std::vector<InputEvent> StickMoved(const SDL_ControllerAxisEvent& motion);

    glm::vec2 _windowPoints{1280.0f, 720.0f};
    glm::vec2 _drawable{1280.0f, 720.0f};
    std::vector<std::optional<SDL_FingerID>> _fingers;
    // The arrow each axis of the left stick holds down (Unknown: none).
    Key _stickX = Key::Unknown;
    Key _stickY = Key::Unknown;
};

} // namespace platform::sdl
