#include "app/FramePacing.h"

#include <thread>

namespace gloomfen {

void FramePacing::EndFrame(bool shownChanged) {
    _unchangedFrames = shownChanged ? 0 : _unchangedFrames + 1;
    const auto now = Clock::now();
    const auto period = _window.vsyncPeriod();
    if (shownChanged && period && now - _frameStart >= *period * 4 / 5) {
        return;
    }
    if (idle()) {
        const auto left = _frameStart + IdleFrameTime - now;
        if (left > Clock::duration::zero()) {
            _window.WaitForEvents(std::chrono::duration_cast<std::chrono::microseconds>(left));
        }
        return;
    }
    std::this_thread::sleep_until(_frameStart + FrameTime);
}

} // namespace gloomfen
