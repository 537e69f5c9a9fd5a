#include "platform/window/sdl/SdlWindow.h"

#include "platform/drawing/Redraw.h"
#include "platform/drawing/Screen.h"
#include "platform/log/Log.h"
#include "platform/window/sdl/RendererChoice.h"
#include "platform/window/sdl/WindowManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform::sdl {
namespace {

// A GL driver that rasterises on the CPU (Mesa's llvmpipe, softpipe, swrast) draws every pixel of
// every frame shown: a full-screen copy alone costs milliseconds of a core. SDL's own software
// renderer draws and shows only what a frame changed. A renderer named by the user is kept.
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen != nullptr && *chosen != '\0') {
        return false;
    }
    const std::string cpu = RendererChoice::CpuRasteriserOf(renderer);
    if (!cpu.empty()) {
        Log::Notice("The GL driver draws on the CPU (" + cpu +
                    "); the window draws with SDL's software renderer");
    }
    return !cpu.empty();
}

// Into the window's own pixels rather than through a GL texture, so a frame can show only what it
// changed; where the video driver has no such pixels, into what SDL gives.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

} // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, const std::string& appId,
                     RendererKind kind) {
    if (!appId.empty()) {
        // Read by SDL's video drivers when they start; a person's own setting is kept.
        setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the video: ") + SDL_GetError());
        return;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    const auto accelerated = [this] {
        return SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    };
    if (kind == RendererKind::Software) {
        // As the probe found, without ever loading the GL driver here; whatever SDL gives otherwise.
        _renderer = CreateSoftwareRenderer(_window);
        if (_renderer == nullptr) {
            _renderer = accelerated();
        }
    } else {
        _renderer = accelerated();
        if (_renderer != nullptr && RasterisesOnTheCpu(_renderer)) {
            // One renderer per window: the GL one goes first, and comes back if the other cannot draw.
            SDL_DestroyRenderer(_renderer);
            _renderer = CreateSoftwareRenderer(_window);
            if (_renderer == nullptr) {
                _renderer = accelerated();
            }
        } else if (_renderer == nullptr) {
            // Machines without a GPU driver still get a picture.
            _renderer = CreateSoftwareRenderer(_window);
        }
    }
    if (_renderer == nullptr) {
        Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The software renderer copies a layer fastest in the window's own format.
    const Uint32 layerFormat =
        software ? SDL_GetWindowPixelFormat(_window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    _backend = std::make_unique<SdlRenderBackend>(_renderer, layerFormat);
    UpdateSizes();
    // Gamepads are a convenience: without them the keyboard and the mouse still play.
    _controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    _rumble = std::make_unique<SdlRumble>(_controllers);
    Vibration::SetDevice(_rumble.get());
}

bool SdlWindow::HasDisplay() {
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

void SdlWindow::OpenController(int deviceIndex) {
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        _controllers.push_back(controller);
    } else {
        Log::Warning(std::string("Cannot use a gamepad: ") + SDL_GetError());
    }
}

void SdlWindow::CloseController(SDL_JoystickID instance) {
    std::erase_if(_controllers, [&](SDL_GameController* controller) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instance) {
            return false;
        }
        SDL_GameControllerClose(controller);
        return true;
    });
}

SdlWindow::~SdlWindow() {
    if (_rumble != nullptr && Vibration::device() == _rumble.get()) {
        Vibration::SetDevice(nullptr);
    }
    _rumble.reset();
    for (SDL_GameController* controller : _controllers) {
        SDL_GameControllerClose(controller);
    }
    if (_controllersStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    _backend.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int width = 1;
    int height = 1;
    if (_renderer != nullptr) {
        SDL_GetRendererOutputSize(_renderer, &width, &height);
    }
    return {width, height};
}

void SdlWindow::UpdateSizes() {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(_window, &width, &height);
    if (!fullscreen()) {
        _windowedSize = {width, height};
    }
    _translator.SetSizes({width, height}, drawableSize());
    // The density of drawn pixels (a high-density window draws more pixels than its size says),
    // where the display tells it; touch thresholds scale with it.
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && width > 0) {
        Screen::SetDpi(dpi * static_cast<float>(drawableSize().x) / static_cast<float>(width));
    } else {
        Screen::SetDpi(Screen::ReferenceDpi);
    }
}

bool SdlWindow::fullscreen() const {
    return _window != nullptr &&
           (_coveredFrom.has_value() || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0 ||
            ManagerShowsFullscreen(_window));
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (_window == nullptr || fullscreen == this->fullscreen()) {
        return;
    }
    if (_coveredFrom.has_value() || !HasWindowManager(_window)) {
        CoverDisplay(fullscreen);
    } else {
        // Full screen at the window manager's hand is not SDL's: SDL learns of it first, so that
        // leaving it is asked of the manager too.
        const bool managerOnly = !fullscreen && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) == 0;
        if ((managerOnly && SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) ||
            SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Error(std::string("Cannot change to or from fullscreen: ") + SDL_GetError());
        }
    }
    UpdateSizes();
    // The whole picture is laid out again for the new size, not the last frame stretched.
    Redraw::Request();
}

void SdlWindow::CoverDisplay(bool cover) {
    if (cover) {
        SDL_Rect display{};
        SDL_Rect from{};
        SDL_GetWindowPosition(_window, &from.x, &from.y);
        SDL_GetWindowSize(_window, &from.w, &from.h);
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &display) != 0) {
            Log::Error(std::string("Cannot find the display to fill: ") + SDL_GetError());
            return;
        }
        _coveredFrom = from;
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, display.x, display.y);
        SDL_SetWindowSize(_window, display.w, display.h);
        return;
    }
    const SDL_Rect from = *_coveredFrom;
    _coveredFrom.reset();
    SDL_SetWindowBordered(_window, SDL_TRUE);
    SDL_SetWindowSize(_window, from.w, from.h);
    SDL_SetWindowPosition(_window, from.x, from.y);
}

void SdlWindow::SetIcon(const Picture& icon) {
    if (_window == nullptr) {
        return;
    }
    // SDL copies the pixels; the surface only borrows these for the call.
    std::vector<std::uint8_t> pixels = icon.pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width(), icon.height(), 32,
                                                              icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot make the window's icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::CaptureNextFrame() {
    // The frame read back must be drawn, even when it is the same as the last one shown.
    Redraw::Request();
    _backend->CaptureNextFrame();
}

std::optional<std::chrono::microseconds> SdlWindow::vsyncPeriod() const {
    if (!_vsync) {
        return std::nullopt;
    }
    SDL_DisplayMode mode{};
    const bool known = SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0;
    return std::chrono::microseconds(1000000 / (known ? mode.refresh_rate : 60));
}

void SdlWindow::WaitForEvents(std::chrono::microseconds longest) {
    // Drivers that cannot wait on their events would poll them every millisecond instead; they
    // have no person to wake the loop either (the dummy and offscreen ones), so a sleep will do.
    static const bool waits = [] {
        const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        return driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
    }();
    if (!waits) {
        Window::WaitForEvents(longest);
        return;
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(longest).count();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 1000)));
}

bool SdlWindow::PumpEvents(Input& input) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            open = false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateSizes();
            Redraw::Request();
            continue;
        }
        // What was shown may be gone once the window is uncovered or shown again.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
             event.window.event == SDL_WINDOWEVENT_RESTORED)) {
            Redraw::Request();
            continue;
        }
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            OpenController(event.cdevice.which);
            continue;
        }
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            CloseController(event.cdevice.which);
            continue;
        }
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
            SetFullscreen(!fullscreen());
        }
        for (const InputEvent& translated : _translator.Translate(event)) {
            input.Push(translated);
        }
    }
    return open;
}

} // namespace platform::sdl
