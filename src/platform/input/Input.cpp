/*
 * Turns queued device events into the touches, buttons and keys of one frame. Sample, meant to run
 * once per frame, clears what lasted only for the previous frame and then offers each queued event
 * to Apply, which takes it or returns false to leave it for the next frame. Held states and the
 * pointer position carry over between frames, while down and up flags last for one. The getters
 * only read the result, so it stays the same until the next Sample.
 */
#include "platform/input/Input.h"

#include "platform/services/Services.h"
#include "platform/time/Motion.h"

#include <algorithm>

namespace platform {

Input& Input::Current() {
    return *Services::Current().input;
}

void Input::Sample() {
    // The person is there: whatever they move is followed at the full rate.
    if (!_queue.empty() || !_touches.empty() || !_keysHeld.empty() ||
        std::find(_mouseHeld.begin(), _mouseHeld.end(), true) != _mouseHeld.end()) {
        Motion::NoteOneShot();
    }
    // A finished touch stays in the list for one frame so that its last phase can be seen. It must
    // go before the loop below, which would turn it back into a resting finger.
    std::erase_if(_touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _mouseScrollDelta = glm::vec2(0.0f);
    _keysDown.clear();
    _keysUp.clear();
    _cancelDown = false;
    // A second change of the same finger, button or key waits for the next frame, and so does
    // everything queued after it for that same device; other devices go on.
    std::deque<InputEvent> deferred;
    std::vector<std::pair<int, int>> blocked;
    // Finger 3 queued as down, up, down takes three frames: the first shows Began and defers the
    // rest, the second shows Ended and defers the last down, and the third starts a new touch.
    for (const InputEvent& event : _queue) {
        const auto device = DeviceOf(event);
        const bool isBlocked = std::find(blocked.begin(), blocked.end(), device) != blocked.end();
        if (isBlocked || !Apply(event)) {
            deferred.push_back(event);
            if (!isBlocked) {
                blocked.push_back(device);
            }
        }
    }
    _queue = std::move(deferred);
}

// The first number separates the device types, the second the finger or key. All mouse buttons
// share one pair, so a deferred release also holds back later moves and the pointer does not run
// ahead of the click.
std::pair<int, int> Input::DeviceOf(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
        return {0, event.id};
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
        return {1, 0}; // the pointer's position belongs with its buttons
    case Kind::KeyDown:
    case Kind::KeyUp:
        return {2, static_cast<int>(event.key)};
    case Kind::Cancel:
        return {3, 0};
    case Kind::MouseScroll:
        return {4, 0};
    }
    return {3, 0};
}

// The pointer goes into _touches and is valid only until that vector grows or is erased from.
Touch* Input::FindTouch(int fingerId) {
    const auto found = std::find_if(_touches.begin(), _touches.end(),
                                    [&](const Touch& touch) { return touch.fingerId == fingerId; });
    return found != _touches.end() ? &*found : nullptr;
}

bool Input::Has(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// True means the event is used up, even if it changed nothing; false means it must wait. A false
// answer also holds back the device's later events, so return it only for a conflict that the next
// frame's reset clears.
bool Input::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // Keeps the index inside the three-element arrays: an id of 7 acts as button 2. Only the mouse
    // cases use it.
    const auto button = static_cast<std::size_t>(std::clamp(event.id, 0, 2));
    switch (event.kind) {
    case Kind::TouchDown: {
        Touch* touch = FindTouch(event.id);
        if (touch != nullptr) {
            // The same id pressed again in the frame it ended: the old touch has to show its end
            // first.
            if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
                return false;
            }
            return true; // already down
        }
        _touches.push_back(Touch{event.id, event.position, glm::vec2(0.0f), TouchPhase::Began});
        return true;
    }
    case Kind::TouchMove: {
        Touch* touch = FindTouch(event.id);
        if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            // A move for an unknown finger is dropped, while one for a finger that has just ended
            // waits, as it may follow a new press still in the queue.
            return touch == nullptr;
        }
        // Moves in one frame add up: from x 10 to 14 to 20 the delta is 10. It must be taken
        // before the position is overwritten.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // A touch that began in this frame keeps Began even when it moves, so the press stays
        // visible.
        if (touch->phase == TouchPhase::Stationary) {
            touch->phase = TouchPhase::Moved;
        }
        return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        Touch* touch = FindTouch(event.id);
        if (touch == nullptr) {
            return true;
        }
        // A lift waits while the touch is still Began, so a quick tap shows its press in one frame
        // and its end in the next.
        if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended ||
            touch->phase == TouchPhase::Canceled) {
            return false;
        }
        touch->phase = event.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    case Kind::MouseDown:
        // Each button changes at most once per frame; a second change would hide the first from
        // the getters.
        if (_mouseDown[button] || _mouseUp[button]) {
            return false;
        }
        _mousePosition = event.position;
        // A repeated press of a held button moves the pointer but raises no new down flag.
        if (!_mouseHeld[button]) {
            _mouseHeld[button] = true;
            _mouseDown[button] = true;
        }
        return true;
    case Kind::MouseUp:
        if (_mouseDown[button] || _mouseUp[button]) {
            return false;
        }
        _mousePosition = event.position;
        if (_mouseHeld[button]) {
            _mouseHeld[button] = false;
            _mouseUp[button] = true;
        }
        return true;
    case Kind::MouseMove:
        _mousePosition = event.position;
        return true;
    case Kind::MouseScroll:
        // Turns queued in one frame add up: a wheel has no state to lose.
        _mouseScrollDelta += event.position;
        return true;
    case Kind::KeyDown:
        if (Has(_keysDown, event.key) || Has(_keysUp, event.key)) {
            return false;
        }
        // A repeat of a key already held is used up without a new down flag.
        if (!Has(_keysHeld, event.key)) {
            _keysHeld.push_back(event.key);
            _keysDown.push_back(event.key);
        }
        return true;
    case Kind::KeyUp:
        if (Has(_keysDown, event.key) || Has(_keysUp, event.key)) {
            return false;
        }
        // A release without a known press raises no up flag.
        if (Has(_keysHeld, event.key)) {
            std::erase(_keysHeld, event.key);
            _keysUp.push_back(event.key);
        }
        return true;
    case Kind::Cancel:
        _cancelDown = true;
        return true;
    }
    return true;
}

bool Input::GetMouseButton(int button) const {
    // Unlike Apply, which clamps, an index out of range reads as not pressed.
    return button >= 0 && button < 3 && _mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && _mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && _mouseUp[static_cast<std::size_t>(button)];
}
bool Input::GetKey(Key key) const {
    return Has(_keysHeld, key);
}
bool Input::GetKeyDown(Key key) const {
    return Has(_keysDown, key);
}
bool Input::GetKeyUp(Key key) const {
    return Has(_keysUp, key);
}

bool Input::GetButtonDown(std::string_view button) const {
    // Any other button name gives false. Both sources last for one frame, so holding escape
    // reports once.
    return button == "Cancel" && (_cancelDown || GetKeyDown(Key::Escape));
}

} // namespace platform
