#include "app/FramePacing.h"

#include <thread>
#include <cstdio>

namespace gloomfen {

void FramePacing::EndFrame(bool shownChanged) {
    _unchangedFrames = shownChanged ? 0 : _unchangedFrames + 1; fprintf(stderr, "changed %d vsync %d\n", shownChanged, _window.vsync());
    if (shownChanged && _window.vsync()) {
        return;
    }
    if (idle()) {
        const auto left = _frameStart + IdleFrameTime - Clock::now();
        if (left > Clock::duration::zero()) {
            _window.WaitForEvents(std::chrono::duration_cast<std::chrono::microseconds>(left));
        }
        return;
    }
    std::this_thread::sleep_until(_frameStart + FrameTime);
}

} // namespace gloomfen
