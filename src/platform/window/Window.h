#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/RenderBackend.h"
#include "platform/input/Input.h"

#include <chrono>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <thread>

namespace platform {

/// Where the game is shown and where its input comes from: an SDL window, or an offscreen
/// surface for headless runs. Both draw the same pixels.
class Window {
public:
    virtual ~Window() = default;

    /// Moves what happened since the last call into the input queue; false once the person has
    /// asked to close the window.
    virtual bool PumpEvents(Input& input) = 0;
    /// Waits until something happens (the person moves, presses, resizes) or the time is up.
    virtual void WaitForEvents(std::chrono::microseconds longest) { std::this_thread::sleep_for(longest); }
    /// The display's refresh period when showing a frame is said to wait for it; none otherwise.
    virtual std::optional<std::chrono::microseconds> vsyncPeriod() const { return std::nullopt; }
    virtual RenderBackend& backend() = 0;
    /// The size drawn into, in pixels (larger than the window's size on high-density screens).
    virtual glm::ivec2 drawableSize() const = 0;
    virtual bool fullscreen() const { return false; }
    virtual void SetFullscreen(bool) {}
    /// The size in points the window takes when not full screen; zero for surfaces that have none.
    virtual glm::ivec2 windowedSize() const { return {0, 0}; }
    /// The picture the desktop shows for the window (its title bar, task list, switcher).
    virtual void SetIcon(const Picture&) {}
    /// Keeps a copy of the next frame drawn, read back before it is shown.
    virtual void CaptureNextFrame() = 0;
    /// The captured frame once drawn; null until then.
    virtual std::shared_ptr<Picture> TakeCapture() = 0;
};

} // namespace platform
