/*
 * Opens the surface a run draws on, offscreen when headless and an SDL window otherwise, and
 * returns null if the new window reports that it is not ok.
 */
#include "app/AppWindow.h"

#include "platform/window/headless/OffscreenWindow.h"
#include "platform/window/sdl/SdlWindow.h"

namespace gloomfen {

std::unique_ptr<platform::Window> OpenWindow(const CommandLine& line) {
    if (line.headless) {
        auto window = std::make_unique<platform::OffscreenWindow>(line.width, line.height);
        return window->ok() ? std::move(window) : nullptr;
    }
    auto window = std::make_unique<platform::sdl::SdlWindow>("Gloomfen", line.width, line.height);
    return window->ok() ? std::move(window) : nullptr;
}

} // namespace gloomfen
