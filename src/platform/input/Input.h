#pragma once

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame. Positions are screen pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the game reads. Printable keys use their lower-case character code.
enum class Key : int {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    F11 = 0x10B,
    Left = 0x200,
    Right,
    Up,
    Down,
};

/// What a device backend or a test injector reports; applied in order when the frame samples input.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        Cancel,
        /// The mouse wheel turned: `position` is how far, in notches (x right, y up).
        MouseScroll
    };
    Kind kind = Kind::MouseMove;
    int id = 0;
    glm::vec2 position{0.0f};
    Key key = Key::Unknown;
};

/// The input state of the current frame, built once per frame from the queued events. A press and
/// release of the same finger, button or key inside one frame are seen in two frames, so no press
/// is ever lost.
class Input {
public:
    static Input& Current();

    void Push(const InputEvent& event) { _queue.push_back(event); }
    void Sample();

    int touchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return _touches; }

    /// Buttons 0 (left), 1 (right) and 2 (middle).
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return _mousePosition; }
    /// How far the wheel turned this frame, in notches (x right, y up, away from the user).
    glm::vec2 mouseScrollDelta() const { return _mouseScrollDelta; }

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    /// "Cancel" is the back key: escape, or a device's own back button.
    bool GetButtonDown(std::string_view button) const;

private:
    bool Apply(const InputEvent& event);
    static std::pair<int, int> DeviceOf(const InputEvent& event);
    Touch* FindTouch(int fingerId);
    static bool Has(const std::vector<Key>& keys, Key key);

    std::deque<InputEvent> _queue;
    std::vector<Touch> _touches;
    std::array<bool, 3> _mouseHeld{};
    std::array<bool, 3> _mouseDown{};
    std::array<bool, 3> _mouseUp{};
    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _mouseScrollDelta{0.0f};
    std::vector<Key> _keysHeld;
    std::vector<Key> _keysDown;
    std::vector<Key> _keysUp;
    bool _cancelDown = false;
};

} // namespace platform
