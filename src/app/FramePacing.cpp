/*
 * Ends each frame with the wait that suits it: none after a vsync refresh, one that input can cut
 * short when the screen is idle or ambient, otherwise a plain sleep.
 */
#include "app/FramePacing.h"

#include <thread>

namespace gloomfen {

FramePacing::Timer FramePacing::SteadyTimer() {
    Timer timer;
    timer.now = [] { return Clock::now(); };
    timer.sleepUntil = [](Clock::time_point until) { std::this_thread::sleep_until(until); };
    return timer;
}

void FramePacing::EndFrame(bool shownChanged, bool oneShot) {
    _unchangedFrames = shownChanged ? 0 : _unchangedFrames + 1;
    _framesWithoutOneShot = oneShot ? 0 : _framesWithoutOneShot + 1;
    const auto now = _timer.now();
    const auto period = _window.vsyncPeriod();
    // At 60 Hz, a frame that took about 13.3 of its 16.7 ms counts as having waited.
    if (shownChanged && period && now - _frameStart >= *period * 4 / 5 && !ambient()) {
        return;
    }
    if (idle() || ambient()) {
        // Idle wins when both hold: 12 ms into such a frame, 38 ms are left.
        const auto left = _frameStart + (idle() ? IdleFrameTime : AmbientFrameTime) - now;
        if (left > Clock::duration::zero()) {
            _window.WaitForEvents(std::chrono::duration_cast<std::chrono::microseconds>(left));
        }
        return;
    }
    _timer.sleepUntil(_frameStart + FrameTime);
}

} // namespace gloomfen
