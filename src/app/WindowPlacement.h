#pragma once

#include "platform/window/Window.h"

#include <filesystem>
#include <optional>

namespace gloomfen {

/// The window's size and full-screen state as the person left them, kept in the preferences so the
/// next start opens the window the same way.
struct WindowPlacement {
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    /// What the last run kept in this preferences file; none when it kept nothing usable.
    static std::optional<WindowPlacement> Recall(const std::filesystem::path& preferencesFile);
    /// Keeps the window's windowed size and full-screen state in the running engine's preferences.
    static void Remember(const platform::Window& window);
};

} // namespace gloomfen
