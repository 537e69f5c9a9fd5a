/*
 * Caches rasterised meshes as textures, keyed by picture, revision and the exact bytes of
 * vertices, indices and box. A lookup that finds nothing makes room, rasterises into a shared
 * buffer, uploads it and stores the entry. Entries leave by age or, when room is short, by least
 * recent use. `_held` must stay the sum of the entries' pixels, so it changes together with the
 * list.
 */
#include "platform/drawing/sdl/SurfacePieces.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <xxhash.h>

namespace platform::sdl {

// This must run before the renderer is destroyed, as SDL frees a renderer's textures along with
// it.
SurfacePieces::~SurfacePieces() {
    for (Entry& entry : _entries) {
        SDL_DestroyTexture(entry.piece.texture);
    }
}

const SurfacePieces::Piece* SurfacePieces::PieceFor(std::uint64_t picture, std::uint64_t revision,
                                                    std::span<const SDL_Vertex> vertices,
                                                    std::span<const int> indices, const TexelView& texels,
                                                    const SDL_Rect& box, std::uint64_t frame) {
    const std::size_t vertexBytes = vertices.size_bytes();
    _pose.resize(vertexBytes + indices.size_bytes() + sizeof(SDL_Rect));
    std::memcpy(_pose.data(), vertices.data(), vertexBytes);
    std::memcpy(_pose.data() + vertexBytes, indices.data(), indices.size_bytes());
    std::memcpy(_pose.data() + vertexBytes + indices.size_bytes(), &box, sizeof(SDL_Rect));
    const std::uint64_t hash = XXH3_64bits(_pose.data(), _pose.size());
    for (Entry& entry : _entries) {
        // The hash rules out most entries cheaply; comparing the bytes keeps a collision from
        // returning another mesh's piece.
        if (entry.hash == hash && entry.picture == picture && entry.revision == revision &&
            entry.pose == _pose) {
            entry.lastUsed = frame;
            return &entry.piece;
        }
    }
    const long pixels = static_cast<long>(box.w) * box.h;
    KeepWithinBudget(pixels);
    // Cleared to transparent, since the rasteriser blends over what the buffer holds and the last
    // piece would show through.
    _pixels.assign(static_cast<std::size_t>(pixels) * 4, 0);
    RasteriseSurface(vertices, indices, texels, box, {_pixels.data(), box.w, box.h, box.w * 4});
    // Static, so SDL's software renderer keeps it run-length coded: a web is mostly gaps.
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, _pixels.data(), box.w * 4) != 0) {
        Log::Error(std::string("Cannot make a surface's piece: ") + SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _entries.push_back({{texture, box}, picture, revision, hash, _pose, frame});
    _held += pixels;
    // Points into `_entries`, so it holds only until an entry is next added or dropped.
    return &_entries.back().piece;
}

void SurfacePieces::DropUnused(std::uint64_t frame) {
    // Runs backwards because erasing shifts down just the entries already visited.
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (frame - _entries[i].lastUsed > UnusedFrames) {
            Drop(i);
        }
    }
}

void SurfacePieces::Drop(std::size_t index) {
    Entry& entry = _entries[index];
    SDL_DestroyTexture(entry.piece.texture);
    // Subtracted before the erase, after which `entry` no longer refers to this piece.
    _held -= static_cast<long>(entry.piece.box.w) * entry.piece.box.h;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void SurfacePieces::KeepWithinBudget(long adding) {
    // Stopping at an empty list lets a piece larger than the whole budget still be made, alone.
    while (!_entries.empty() && _held + adding > Budget) {
        const auto oldest =
            std::min_element(_entries.begin(), _entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        Drop(static_cast<std::size_t>(oldest - _entries.begin()));
    }
}

} // namespace platform::sdl
