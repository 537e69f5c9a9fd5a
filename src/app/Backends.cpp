#include "app/Backends.h"

#include "platform/audio/headless/HeadlessAudioBackend.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/window/headless/OffscreenWindow.h"
#include "platform/window/sdl/SdlWindow.h"

namespace gloomfen {
namespace {

// The desktop entry's name, which the desktop matches with the window.
constexpr const char* AppId = "org.gloomfen.Gloomfen";

struct RunKind {
    std::unique_ptr<platform::Window> (*openWindow)(int width, int height);
    std::unique_ptr<platform::AudioBackend> (*openAudio)();
    bool fixedStep;
    bool waitForParses;
};

template <class W> std::unique_ptr<platform::Window> Open(W window) {
    return window->ok() ? std::move(window) : nullptr;
}

std::unique_ptr<platform::Window> OffscreenSurface(int width, int height) {
    return Open(std::make_unique<platform::headless::OffscreenWindow>(width, height));
}

std::unique_ptr<platform::Window> RealWindow(int width, int height) {
    return Open(std::make_unique<platform::sdl::SdlWindow>("Gloomfen", width, height, AppId));
}

std::unique_ptr<platform::AudioBackend> Silence() {
    return std::make_unique<platform::headless::HeadlessAudioBackend>();
}

constexpr RunKind kinds[] = {
    {OffscreenSurface, Silence, true, true},
    {RealWindow, platform::OpenAlAudioBackend::OpenOrSilence, false, false},
};

} // namespace

Backends OpenBackends(const CommandLine& line) {
    const RunKind& kind = line.headless ? kinds[0] : kinds[1];
    Backends backends;
    backends.window = kind.openWindow(line.width, line.height);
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
