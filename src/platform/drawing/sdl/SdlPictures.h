#pragma once

#include "platform/drawing/Picture.h"

#include <SDL.h>
#include <memory>

namespace platform::sdl {

/// SDL_image's decoders, started once.
void EnsurePictureCodecs();
/// The surface's pixels converted to a picture; null when SDL cannot convert them.
std::shared_ptr<Picture> PictureFromSurface(SDL_Surface& surface);
/// A surface over the picture's own pixels (not copied); free it before the picture changes.
SDL_Surface* SurfaceView(const Picture& picture);

} // namespace platform::sdl
