#pragma once

#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/window/Window.h"

namespace platform::headless {

/// The headless window: an offscreen surface with SDL's software renderer and no events.
class OffscreenWindow final : public Window {
public:
    OffscreenWindow(int width, int height) : _surface(width, height), _size(width, height) {}

    bool ok() const { return _surface.ok(); }
    bool PumpEvents(Input&) override { return true; }
    RenderBackend& backend() override { return _surface.backend(); }
    glm::ivec2 drawableSize() const override { return _size; }
    void CaptureNextFrame() override { _capture = true; }
    /// The surface holds the last frame, so a capture is a read of it.
    std::shared_ptr<Picture> TakeCapture() override;

private:
    sdl::OffscreenSurface _surface;
    glm::ivec2 _size;
    bool _capture = false;
};

} // namespace platform::headless
