#pragma once

#include "app/CommandLine.h"
#include "platform/audio/AudioVoice.h"
#include "platform/engine/Engine.h"
#include "platform/window/Window.h"

#include <memory>

namespace gloomfen {

/// What one run plays on: where frames are shown and input comes from (the window, with its
/// renderer), where sound goes, and how the engine steps.
struct Backends {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::AudioBackend> audio;
    platform::EngineOptions options;
};

/// The backends the command line asks for: headless (an offscreen surface, silence, a fixed step
/// and scene loads that wait for their parse, so runs repeat) or windowed (a window, the audio
/// device or silence, real time). The window is null, with the reason logged, when it cannot be
/// had.
Backends OpenBackends(const CommandLine& line);

/// Whether a window can be shown here: a display, or a video driver the person named.
bool HasDisplay();

} // namespace gloomfen
