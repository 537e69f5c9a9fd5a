#pragma once

#include "platform/device/sdl/SdlRumble.h"
#include "platform/drawing/sdl/SdlRenderBackend.h"
#include "platform/window/Window.h"
#include "platform/window/sdl/RendererChoice.h"
#include "platform/window/sdl/SdlEventTranslator.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

/// The game's window: resizable, high-density aware, shown with vsync; F11 toggles fullscreen.
class SdlWindow final : public Window {
public:
    /// `appId` names the window to the desktop (its X11 class and Wayland application id), so the
    /// desktop entry of the same name finds it; empty keeps SDL's choice. Drawn as `kind` says (see
    /// `RendererChoice`); an accelerated renderer found to draw on the CPU still gives way to the
    /// software one.
    SdlWindow(const std::string& title, int width, int height, const std::string& appId = {},
              RendererKind kind = RendererKind::Accelerated);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// False (with the reason logged) when no window could be opened.
    bool ok() const { return _backend != nullptr; }
    /// Whether there is a display to show a window on, or a video driver the person chose. Without
    /// one SDL would open its offscreen driver, and the game would play where no one sees it.
    static bool HasDisplay();

    bool PumpEvents(Input& input) override;
    void WaitForEvents(std::chrono::microseconds longest) override;
    std::optional<std::chrono::microseconds> vsyncPeriod() const override;
    RenderBackend& backend() override { return *_backend; }
    glm::ivec2 drawableSize() const override;
    bool fullscreen() const override;
    void SetFullscreen(bool fullscreen) override;
    glm::ivec2 windowedSize() const override { return _windowedSize; }
    void SetIcon(const Picture& icon) override;
    void CaptureNextFrame() override;
    std::shared_ptr<Picture> TakeCapture() override { return _backend->TakeCapture(); }

private:
    void UpdateSizes();
    /// Full screen as a borderless window over the display, for a desktop with no window manager.
    void CoverDisplay(bool cover);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
    SdlEventTranslator _translator;
    std::vector<SDL_GameController*> _controllers;
    bool _controllersStarted = false;
    bool _vsync = false;
    /// The size in points the window has when not full screen, kept for the next start.
    glm::ivec2 _windowedSize{0, 0};
    /// Where the window was before it covered the display itself; set while it does.
    std::optional<SDL_Rect> _coveredFrom;
    /// The gamepads the window opened lend their rumble to Vibration.
    std::unique_ptr<SdlRumble> _rumble;
};

} // namespace platform::sdl
