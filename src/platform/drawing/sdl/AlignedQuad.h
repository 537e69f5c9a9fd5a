#pragma once

#include "platform/drawing/DrawList.h"

#include <SDL.h>
#include <optional>
#include <span>

namespace platform::sdl {

/// Two triangles that make one upright rectangle on the screen and in the picture, in one colour:
/// what a sprite or a glyph is. SDL's software renderer copies such a rectangle many times faster
/// than it rasterises the triangles.
struct AlignedQuad {
    /// The pixels whose centres it covers (SDL's coordinates, y down); may be empty.
    SDL_Rect target{};
    /// The texels it shows, in the picture's pixels, as upright as the target.
    SDL_Rect source{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
};

/// The quad made by the six indices from `first`, or nothing when they make anything else.
/// `positions` are SDL's vertices (y down), `vertices` the same ones as given, for their exact
/// texture coordinates; `pictureSize` turns those into texels (none: a plain colour).
std::optional<AlignedQuad> FindAlignedQuad(std::span<const SDL_Vertex> positions,
                                           std::span<const ScreenVertex> vertices,
                                           std::span<const int> indices, std::size_t first,
                                           glm::ivec2 pictureSize);

/// The same turned on the screen (a sprite that wiggles or swings): a rectangle of the picture
/// scaled, flipped and rotated, which SDL's software renderer turns as a whole before copying.
struct TurnedQuad {
    /// Where the picture lies before it is turned about the middle (SDL's coordinates).
    SDL_FRect target{};
    /// Clockwise on the screen, in degrees.
    double angle = 0.0;
    SDL_Rect source{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
};

/// The turned quad made by the six indices from `first`, or nothing; as `FindAlignedQuad`, for
/// a picture only.
std::optional<TurnedQuad> FindTurnedQuad(std::span<const SDL_Vertex> positions,
                                         std::span<const ScreenVertex> vertices, std::span<const int> indices,
                                         std::size_t first, glm::ivec2 pictureSize);

} // namespace platform::sdl
