/*
 * Builds a surface, a software renderer over it and a backend over that, and stops at the first
 * step that fails, leaving the later members null. Drawing goes through the backend, and
 * ReadPixels then copies the surface out.
 */
#include "platform/drawing/sdl/OffscreenSurface.h"

#include "platform/drawing/sdl/SdlPictures.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform::sdl {

OffscreenSurface::OffscreenSurface(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (_surface == nullptr) {
        Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) {
        Log::Error(std::string("Cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    _backend = std::make_unique<SdlRenderBackend>(_renderer, SDL_PIXELFORMAT_RGBA32);
    // With presenting off, EndFrame flushes the queued drawing into the surface, where ReadPixels
    // finds it.
    _backend->SetPresents(false);
}

OffscreenSurface::~OffscreenSurface() {
    // Taken down in reverse order: the backend destroys textures that belong to the renderer, and
    // the renderer draws into the surface.
    _backend.reset();
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
}

std::shared_ptr<Picture> OffscreenSurface::ReadPixels() const {
    if (_surface == nullptr) {
        return nullptr;
    }
    return PictureFromSurface(*_surface);
}

} // namespace platform::sdl
