/*
 * Moves pixels between SDL surfaces and pictures, both as four bytes a pixel in RGBA order. One
 * direction copies, the other lends the picture's memory to SDL.
 */
#include "platform/drawing/sdl/SdlPictures.h"

#include <SDL_image.h>
#include <cstring>
#include <mutex>

namespace platform::sdl {

void EnsurePictureCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::shared_ptr<Picture> PictureFromSurface(SDL_Surface& surface) {
    // The conversion makes a new surface, which this method must free, and leaves the caller's as
    // it was.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto picture = std::make_shared<Picture>(rgba->w, rgba->h);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than width times 4, while a
        // picture's rows follow each other without padding.
        std::memcpy(
            picture->pixels().data() + row * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

SDL_Surface* SurfaceView(const Picture& picture) {
    // SDL only reads through the pointer for the uses here (encoding, texture upload).
    void* pixels = const_cast<std::uint8_t*>(picture.pixels().data());
    // Freeing this surface leaves the pixels alone, since SDL did not allocate them.
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width(), picture.height(), 32,
                                              picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

} // namespace platform::sdl
