#pragma once

#include <SDL.h>

namespace platform::sdl {

/// Whether something manages the window's place on screen. On X11 without a window manager a
/// request to go full screen reaches no one: the window keeps its size while SDL believes it
/// covers the display.
bool HasWindowManager(SDL_Window* window);

/// Whether the window manager shows the window full screen, which it may do at the person's
/// request without SDL knowing.
bool ManagerShowsFullscreen(SDL_Window* window);

} // namespace platform::sdl
