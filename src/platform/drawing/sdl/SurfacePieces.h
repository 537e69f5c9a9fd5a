#pragma once

#include "platform/drawing/sdl/SurfaceRaster.h"

#include <SDL.h>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::sdl {

/// Surfaces rasterised once per pose. A mesh that sways goes through the same few poses again and
/// again (its wave is stepped in time), so each pose is rasterised the first time it shows and
/// copied from its piece after. Pieces are the renderer's textures, kept while they are drawn, within
/// a budget, those drawn longest ago going first.
class SurfacePieces {
public:
    struct Piece {
        SDL_Texture* texture = nullptr;
        /// Where it goes on the target, in SDL's pixels.
        SDL_Rect box{};
    };

    explicit SurfacePieces(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SurfacePieces();
    SurfacePieces(const SurfacePieces&) = delete;
    SurfacePieces& operator=(const SurfacePieces&) = delete;

    /// The piece of these triangles over the picture's texels (its id and revision name them) on
    /// `box`, made when none is kept; null when it cannot be made.
    const Piece* PieceFor(std::uint64_t picture, std::uint64_t revision, std::span<const SDL_Vertex> vertices,
                          std::span<const int> indices, const TexelView& texels, const SDL_Rect& box,
                          std::uint64_t frame);
    /// Drops the pieces not drawn for a while.
    void DropUnused(std::uint64_t frame);

    /// Pixels all pieces may hold together (4 MB).
    static constexpr long Budget = 1024L * 1024L;
    /// A piece not drawn for this many frames goes.
    static constexpr std::uint64_t UnusedFrames = 120;

private:
    struct Entry {
        Piece piece;
        std::uint64_t picture = 0;
        std::uint64_t revision = 0;
        std::uint64_t hash = 0;
        /// The vertices' and indices' bytes, compared whole on a hash's match.
        std::vector<std::uint8_t> pose;
        std::uint64_t lastUsed = 0;
    };

    void Drop(std::size_t index);
    void KeepWithinBudget(long adding);

    SDL_Renderer* _renderer;
    std::vector<Entry> _entries;
    std::vector<std::uint8_t> _pose;
    std::vector<std::uint8_t> _pixels;
    long _held = 0;
};

} // namespace platform::sdl
