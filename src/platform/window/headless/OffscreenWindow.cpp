/*
 * Hands out a requested capture once: the flag is cleared before the surface is read.
 */
#include "platform/window/headless/OffscreenWindow.h"

namespace platform::headless {

std::shared_ptr<Picture> OffscreenWindow::TakeCapture() {
    if (!_capture) {
        return nullptr;
    }
    _capture = false;
    return _surface.ReadPixels();
}

} // namespace platform::headless
