#pragma once

#include "platform/window/Window.h"

#include <chrono>
#include <functional>
#include <utility>

namespace gloomfen {

/// When the next frame starts. A frame shown on a display with vsync has waited for its refresh
/// already; other frames come 60 times a second. A renderer may claim vsync that does not wait
/// (a software one, a display without a refresh): vsync is followed only while the frames it shows
/// do take most of a refresh. Once the screen has stayed the same for half a
/// second, the loop waits for the person instead, up to a twentieth of a second a frame, so an
/// idle level costs next to nothing and a touch still wakes it at once. Frames that for half a
/// second moved nothing with an end (only looping glows, sways and bobs: see `platform::Motion`)
/// are ambient: they come 15 times a second, each waiting for the person in between, which is
/// smooth enough for a slow sway and a quarter of the work.
class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    /// Where the time is read and the thread sleeps: the steady clock unless a test drives its own.
    struct Timer {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    static Timer SteadyTimer();

    static constexpr std::chrono::microseconds FrameTime{16667};
    static constexpr std::chrono::microseconds IdleFrameTime{50000};
    static constexpr int FramesBeforeIdle = 30;
    static constexpr std::chrono::microseconds AmbientFrameTime{66667};
    static constexpr int FramesBeforeAmbient = 30;

    explicit FramePacing(platform::Window& window, Timer timer = SteadyTimer())
        : _window(window), _timer(std::move(timer)), _frameStart(_timer.now()) {}

    /// Called as a frame starts.
    void StartFrame() { _frameStart = _timer.now(); }
    /// Called once the frame is drawn: waits as long as the frame should last. `oneShot`: the
    /// frame moved something with an end, or the person did something.
    void EndFrame(bool shownChanged, bool oneShot = true);
    bool idle() const { return _unchangedFrames >= FramesBeforeIdle; }
    bool ambient() const { return _framesWithoutOneShot >= FramesBeforeAmbient; }

private:
    platform::Window& _window;
    Timer _timer;
    Clock::time_point _frameStart;
    int _unchangedFrames = 0;
    int _framesWithoutOneShot = 0;
};

} // namespace gloomfen
