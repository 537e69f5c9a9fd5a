#pragma once

#include "app/CommandLine.h"
#include "app/FramePacing.h"
#include "app/ScreenshotPlan.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

#include <csignal>
#include <memory>

namespace gloomfen {

/// The program's frames: events in, one engine tick, the screenshot if this is its frame, then
/// the wait until the next. Ends after --frames, when the window closes, when the engine is asked
/// to quit, or on an interrupt.
class FrameLoop {
public:
    FrameLoop(const CommandLine& line, platform::Engine& engine, platform::Window& window);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void Run(const volatile std::sig_atomic_t& interrupted);
    bool screenshotFailed() const { return _screenshot.failed(); }

private:
    /// One frame, numbered from 1; false once the window has closed.
    bool RunFrame(std::int64_t frame);

    const CommandLine& _line;
    platform::Engine& _engine;
    platform::Window& _window;
    platform::WorldRenderer _shown;
    // Headless frames are drawn into pixels only when a screenshot wants them (the software
    // rasteriser takes tens of milliseconds a frame); the others go where nothing is kept.
    platform::headless::RecordingRenderBackend _unseenBackend;
    platform::WorldRenderer _unseen;
    ScreenshotPlan _screenshot;
    FramePacing _pacing;
};

} // namespace gloomfen
