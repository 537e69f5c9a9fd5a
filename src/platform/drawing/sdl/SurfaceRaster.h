#pragma once

#include <SDL.h>
#include <cstdint>
#include <span>

namespace platform::sdl {

/// RGBA pixels, 4 bytes each, rows `pitch` bytes apart.
template <class Byte> struct PixelView {
    Byte* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};
using RgbaView = PixelView<std::uint8_t>;
using TexelView = PixelView<const std::uint8_t>;

/// Rasterises a surface of many small triangles (a mesh that sways) over a picture into `out`,
/// which holds the target's pixels of `box` (SDL's coordinates, y down). SDL's software renderer
/// pays more to set up each small triangle than to fill it; this one sets up nothing.
///
/// A pixel is drawn when its centre lies inside a triangle, an edge shared by two triangles
/// belonging to one of them only; its texel is the nearest, modulated by the vertices' colours.
/// Triangles are laid over what `out` holds ("over", straight alpha): on a transparent `out`,
/// copying it blended onto the target shows what blending each triangle there would. A pixel's
/// value depends only on the triangles that cover it, never on `box`, so a surface drawn in
/// parts matches the surface drawn whole.
void RasteriseSurface(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      const TexelView& texels, const SDL_Rect& box, const RgbaView& out);

/// Whether every vertex lies within the range the rasteriser's fixed point holds.
bool InRasterRange(std::span<const SDL_Vertex> vertices);

} // namespace platform::sdl
