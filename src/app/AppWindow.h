#pragma once

#include "app/CommandLine.h"
#include "platform/window/Window.h"

#include <memory>

namespace gloomfen {

/// The window the command line asks for: an offscreen surface when headless, a real window
/// otherwise. Null, with the reason logged, when it cannot be had.
std::unique_ptr<platform::Window> OpenWindow(const CommandLine& line);

} // namespace gloomfen
