/*
 * Turns a parsed command line into the window, audio and engine options of one run. OpenBackends
 * picks a row of the `kinds` table, opens the window through it, and goes on to audio and options
 * only if that worked. For a real window the renderer is settled first, because SdlWindow takes it
 * in its constructor.
 */
#include "app/Backends.h"

#include "platform/audio/headless/HeadlessAudioBackend.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/window/headless/OffscreenWindow.h"
#include "platform/window/sdl/RendererChoice.h"
#include "platform/window/sdl/SdlWindow.h"

#include <cstdlib>
#include <filesystem>

namespace gloomfen {
namespace {

// The desktop entry's name, which the desktop matches with the window.
constexpr const char* AppId = "org.gloomfen.Gloomfen";

struct RunKind {
    std::unique_ptr<platform::Window> (*openWindow)(const CommandLine& line);
    std::unique_ptr<platform::AudioBackend> (*openAudio)();
    bool fixedStep;
    bool waitForParses;
};

// The caller sees one kind of failure, null: a window that reports itself not ok is destroyed here
// along with the `window` parameter.
template <class W> std::unique_ptr<platform::Window> Open(W window) {
    return window->ok() ? std::move(window) : nullptr;
}

std::unique_ptr<platform::Window> OffscreenSurface(const CommandLine& line) {
    return Open(std::make_unique<platform::headless::OffscreenWindow>(line.width, line.height));
}

// A renderer SDL_RENDER_DRIVER names is SDL's to pick, with no probe.
platform::sdl::RendererKind ChooseRenderer(const CommandLine& line) {
    using platform::sdl::RendererKind;
    if (const auto named = platform::sdl::ParseRendererKind(line.renderer)) {
        return *named;
    }
    // Set but empty counts as unset, so the choice below still runs.
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver != nullptr && *driver != '\0') {
        return RendererKind::Accelerated;
    }
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, Choose gets an empty path in place of the program's own.
    return platform::sdl::RendererChoice::Choose(error ? std::filesystem::path() : program,
                                                 CommandLine::ProbeRendererOption);
}

std::unique_ptr<platform::Window> RealWindow(const CommandLine& line) {
    return Open(std::make_unique<platform::sdl::SdlWindow>("Gloomfen", line.width, line.height, AppId,
                                                           ChooseRenderer(line)));
}

std::unique_ptr<platform::AudioBackend> Silence() {
    return std::make_unique<platform::headless::HeadlessAudioBackend>();
}

// OpenBackends indexes this by position: headless first, windowed second.
constexpr RunKind kinds[] = {
    {OffscreenSurface, Silence, true, true},
    {RealWindow, platform::OpenAlAudioBackend::OpenOrSilence, false, false},
};

} // namespace

bool HasDisplay() {
    return platform::sdl::SdlWindow::HasDisplay();
}

Backends OpenBackends(const CommandLine& line) {
    const RunKind& kind = line.headless ? kinds[0] : kinds[1];
    Backends backends;
    backends.window = kind.openWindow(line);
    // No audio is opened without a window, and the options keep their defaults.
    if (backends.window == nullptr) {
        return backends;
    }
    backends.audio = kind.openAudio();
    backends.options.fixedStep = kind.fixedStep;
    backends.options.waitForParses = kind.waitForParses;
    backends.options.seed = line.seed;
    return backends;
}

} // namespace gloomfen
