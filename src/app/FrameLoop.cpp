/*
 * Drives the engine frame by frame until a limit or a stop request, lending it one of the loop's
 * own two drawers. Within a frame the order is fixed: events, capture request, tick, saving the
 * picture, then the wait, which headless runs skip.
 */
#include "app/FrameLoop.h"

#include "platform/time/Motion.h"

namespace gloomfen {

FrameLoop::FrameLoop(const CommandLine& line, platform::Engine& engine, platform::Window& window)
    : _line(line), _engine(engine), _window(window), _shown(window.backend()),
      _unseenBackend(window.drawableSize(), false), _unseen(_unseenBackend), _screenshot(line),
      _pacing(window) {
    _engine.SetDrawer(line.headless ? &_unseen : &_shown);
}

FrameLoop::~FrameLoop() {
    // The drawers die with this object, so the engine must not keep a pointer to them.
    _engine.SetDrawer(nullptr);
}

void FrameLoop::Run(const volatile std::sig_atomic_t& interrupted) {
    for (std::int64_t frame = 1; !_line.frames || frame <= *_line.frames; ++frame) {
        if (interrupted != 0 || _engine.quitRequested() || !RunFrame(frame)) {
            break;
        }
    }
}

bool FrameLoop::RunFrame(std::int64_t frame) {
    _pacing.StartFrame();
    if (!_window.PumpEvents(_engine.input())) {
        return false;
    }
    const bool takeScreenshot = _screenshot.Takes(frame);
    if (takeScreenshot) {
        // Has to come before the tick, which draws the frame to be captured.
        _window.CaptureNextFrame();
    }
    if (_line.headless) {
        _engine.SetDrawer(takeScreenshot ? &_shown : &_unseen);
    }
    _engine.Tick();
    if (takeScreenshot) {
        _screenshot.Write(_window, frame);
    }
    if (!_line.headless) {
        _pacing.EndFrame(_shown.lastFrameChanged(), platform::Motion::TakeOneShot());
    }
    return true;
}

} // namespace gloomfen
