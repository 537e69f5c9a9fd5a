/*
 * Turns one SDL event at a time into zero, one or two input events. Translate picks the case by
 * event type and uses helpers for positions, finger slots, keys and the stick. State lasts between
 * calls: the two sizes scale every pointer position, the finger slots keep touch ids steady from
 * press to release, and the stick keys remember which arrow is held. SetSizes has to be called
 * again whenever the window or its drawable changes size, or positions are scaled by the old
 * sizes.
 */
#include "platform/window/sdl/SdlEventTranslator.h"

#include <algorithm>

namespace platform::sdl {

void SdlEventTranslator::SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // At least 1 each way, since FromWindowPoint divides by the window size and a window may
    // report zero.
    _windowPoints = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
    _drawable = glm::max(glm::vec2(drawablePixels), glm::vec2(1.0f));
}

glm::vec2 SdlEventTranslator::FromWindowPoint(float x, float y) const {
    const glm::vec2 scale = _drawable / _windowPoints;
    // SDL counts y down from the top, so it is scaled and then taken from the height. With a
    // 1280x720 window drawn at 2560x1440, the point (100, 50) becomes (200, 1340).
    return {x * scale.x, _drawable.y - y * scale.y};
}

glm::vec2 SdlEventTranslator::FromNormalised(float x, float y) const {
    // Touch positions come as fractions of the window, so only the drawable size matters: (0.25,
    // 0.25) at 1280x720 gives (320, 540).
    return {x * _drawable.x, (1.0f - y) * _drawable.y};
}

int SdlEventTranslator::FingerIndex(SDL_FingerID finger, bool create) {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == finger) {
            return static_cast<int>(i);
        }
    }
    if (!create) {
        return -1;
    }
    // The lowest empty slot is used before the list grows. With fingers 0 and 1 down, lifting the
    // first and pressing another gives the new one id 0, while the second keeps 1.
    auto free = std::find(_fingers.begin(), _fingers.end(), std::nullopt);
    if (free == _fingers.end()) {
        _fingers.emplace_back(finger);
        return static_cast<int>(_fingers.size() - 1);
    }
    *free = finger;
    return static_cast<int>(free - _fingers.begin());
}

void SdlEventTranslator::ReleaseFinger(SDL_FingerID finger) {
    for (auto& slot : _fingers) {
        if (slot == finger) {
            // Emptied, not erased: erasing would shift the later slots and change the ids of
            // fingers still down.
            slot.reset();
        }
    }
}

Key SdlEventTranslator::KeyOf(SDL_Keycode code) {
    // SDL's codes for these keys lie above the character range, so the cast further down would not
    // catch them.
    switch (code) {
    case SDLK_F11:
        return Key::F11;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_AC_BACK:
        return Key::Escape;
    default:
        break;
    }
    // SDL's printable keys are their lower-case characters, as the platform's are.
    if (code > 0 && code < 128) {
        return static_cast<Key>(code);
    }
    return Key::Unknown;
}

std::vector<InputEvent> SdlEventTranslator::StickMoved(const SDL_ControllerAxisEvent& motion) {
    using Kind = InputEvent::Kind;
    const bool across = motion.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && motion.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return {};
    }
    // Half way to press, a quarter to let go, so a stick resting near the middle does not chatter.
    constexpr int Press = 16384;
    constexpr int Release = 8192;
    // A reference, so storing the new key at the end updates the state of this axis only.
    Key& held = across ? _stickX : _stickY;
    Key wanted = held;
    if (motion.value >= Press) {
        // SDL's vertical stick axis is positive downwards, so a large positive value means Down.
        wanted = across ? Key::Right : Key::Down;
    } else if (motion.value <= -Press) {
        wanted = across ? Key::Left : Key::Up;
    } else if (motion.value > -Release && motion.value < Release) {
        // Values from 8192 up to 16383, on either side, match no branch and keep the held key. A
        // stick going 20000, 10000, 5000 presses Right, keeps it, then lets it go.
        wanted = Key::Unknown;
    }
    std::vector<InputEvent> events;
    if (wanted != held) {
        // The old arrow is released before the new one is pressed, so a stick thrown straight from
        // right to left never holds both.
        if (held != Key::Unknown) {
            events.push_back({Kind::KeyUp, 0, {}, held});
        }
        if (wanted != Key::Unknown) {
            events.push_back({Kind::KeyDown, 0, {}, wanted});
        }
        held = wanted;
    }
    return events;
}

std::vector<InputEvent> SdlEventTranslator::Translate(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            return {};
        }
        const bool down = event.type == SDL_FINGERDOWN;
        // Only a press may take a slot. A move or release of a finger that has none gets -1 and is
        // dropped.
        const int id = FingerIndex(event.tfinger.fingerId, down);
        if (id < 0) {
            return {};
        }
        const glm::vec2 at = FromNormalised(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERUP) {
            ReleaseFinger(event.tfinger.fingerId);
            // SDL's release carries its own position, so a move there goes first and the touch
            // ends where the finger left. The id was looked up before the slot was freed, so it is
            // still the right one.
            return {{Kind::TouchMove, id, at, Key::Unknown}, {Kind::TouchUp, id, at, Key::Unknown}};
        }
        return {{down ? Kind::TouchDown : Kind::TouchMove, id, at, Key::Unknown}};
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return {};
        }
        int button = -1;
        switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            button = 0;
            break;
        case SDL_BUTTON_RIGHT:
            button = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 2;
            break;
        default:
            return {};
        }
        const glm::vec2 at =
            FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        return {
            {event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, button, at, Key::Unknown}};
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return {};
        }
        return {{Kind::MouseMove, 0,
                 FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                 Key::Unknown}};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system's auto-repeat is dropped, so holding a key gives a single KeyDown.
        if (event.key.repeat != 0) {
            return {};
        }
        const Key key = KeyOf(event.key.keysym.sym);
        if (key == Key::Unknown) {
            return {};
        }
        return {{event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {}, key}};
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // A gamepad's B and Back are its back key.
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
            event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
            // Cancel has no matching release, so letting the button go yields nothing.
            return down ? std::vector<InputEvent>{{Kind::Cancel, 0, {}, Key::Unknown}}
                        : std::vector<InputEvent>{};
        }
        // The pad moves between the interface's controls as the arrows do, and A presses like Enter.
        Key key = Key::Unknown;
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = Key::Up;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = Key::Down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = Key::Left;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = Key::Right;
            break;
        case SDL_CONTROLLER_BUTTON_A:
            key = Key::Return;
            break;
        default:
            return {};
        }
        return {{down ? Kind::KeyDown : Kind::KeyUp, 0, {}, key}};
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return {};
        }
        // A flipped wheel reports both axes with the opposite sign, so multiplying by -1 brings
        // them back to the usual direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // The position field carries the scroll amount here, not a place on the screen. The
        // precise values keep the fractions of a step that smooth wheels and touchpads send.
        return {{Kind::MouseScroll, 0, glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip,
                 Key::Unknown}};
    }
    case SDL_CONTROLLERAXISMOTION:
        return StickMoved(event.caxis);
    default:
        return {};
    }
}

} // namespace platform::sdl
