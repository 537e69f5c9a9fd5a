#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <memory>

namespace platform::sdl {

/// A surface in memory with SDL's software renderer over it: the same drawing as the window's,
/// with no display at all. Headless runs draw here and screenshots read it back.
class OffscreenSurface {
public:
    OffscreenSurface(int width, int height);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    /// False (with the reason logged) when SDL could not make the surface or its renderer.
    bool ok() const { return _backend != nullptr; }
    RenderBackend& backend() { return *_backend; }
    /// What was drawn last.
    std::shared_ptr<Picture> ReadPixels() const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
};

} // namespace platform::sdl
