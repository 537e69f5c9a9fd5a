#pragma once

namespace platform {

/// Draws the frame; the window's renderer or an offscreen one.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void Draw() = 0;
};

} // namespace platform
