#pragma once

#include <SDL.h>
#include <span>

namespace platform::sdl {

/// Two triangles that make an upright rectangle of one colour, its picture unrotated: the
/// software renderer copies such a rectangle as a blit, many times faster than it fills
/// triangles, and without the rasteriser's overflow on large ones.
struct SoftwareQuad {
    /// Screen pixels, the edges rounded as the rasteriser covers pixel centres.
    SDL_Rect target{};
    /// Whole texels of the picture.
    SDL_Rect source{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
};

/// Whether the six indices from `first` make such a rectangle; `uvs` are the texture coordinates
/// before any clamping, `pictureSize` the texture's size in texels (0 for no texture, when only
/// the target and the colour matter).
bool FindQuad(std::span<const SDL_Vertex> vertices, std::span<const SDL_FPoint> uvs,
              std::span<const int> indices, std::size_t first, SDL_Point pictureSize, SoftwareQuad& quad);

} // namespace platform::sdl
