#pragma once

#include <SDL.h>
#include <span>
#include <vector>

namespace platform::sdl {

/// SDL's software rasteriser (2.26) overflows when a triangle's area in pixels times the longest
/// of its texture's sides and the target's height passes about 2^28, garbling what it reads from
/// the texture or reading past it. Fills `out` with the indexed triangles, those too large cut into
/// smaller ones (the same pixels: the mapping is affine either way), and says true; false, with
/// `out` untouched, when none is too large.
bool SplitLargeTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int longestSide,
                         std::vector<SDL_Vertex>& out);

} // namespace platform::sdl
