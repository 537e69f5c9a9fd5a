/*
 * Looks for presses that begin in the current frame, first among touches, then keys, then the
 * three mouse buttons, and stops at the first one found.
 */
#include "game/level/ChildActs.h"

#include "platform/input/Input.h"

namespace Tamboro::ZibboGloomfen {

bool ChildActs() {
    const platform::Input& input = platform::Input::Current();
    for (const platform::Touch& touch : input.touches()) {
        // A finger that merely rests or moves does not count.
        if (touch.phase == platform::TouchPhase::Began) {
            return true;
        }
    }
    for (const platform::Key key : {platform::Key::Left, platform::Key::Right, platform::Key::Up,
                                    platform::Key::Down, platform::Key::Return, platform::Key::Space}) {
        if (input.GetKeyDown(key)) {
            return true;
        }
    }
    return input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1) || input.GetMouseButtonDown(2);
}

} // namespace Tamboro::ZibboGloomfen
