#pragma once

// The limit several benchmarks measure the engine against: triangles already in SDL's form, sent
// straight to SDL_RenderGeometry with one texture on a software-rendered surface, or rectangles of
// the texture copied one by one, the best SDL's software renderer does for upright quads.
#include "platform/drawing/Picture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <vector>

namespace bench_support {

/// A white quad over the whole picture, in SDL's pixels (y down), as two triangles.
inline void AddQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, float left, float top,
                    float right, float bottom) {
    const int first = static_cast<int>(vertices.size());
    const SDL_Color white{255, 255, 255, 255};
    vertices.push_back({{left, bottom}, white, {0, 1}});
    vertices.push_back({{right, bottom}, white, {1, 1}});
    vertices.push_back({{right, top}, white, {1, 0}});
    vertices.push_back({{left, top}, white, {0, 0}});
    for (int corner : {0, 1, 2, 2, 3, 0}) {
        indices.push_back(first + corner);
    }
}

class StraightSdl {
public:
    StraightSdl(int width, int height, const platform::Picture& picture, SDL_ScaleMode scale)
        : _target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          _renderer(SDL_CreateSoftwareRenderer(_target)),
          _texture(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     picture.width(), picture.height())) {
        SDL_UpdateTexture(_texture, nullptr, picture.pixels().data(), picture.width() * 4);
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_texture, scale);
    }
    ~StraightSdl() {
        SDL_DestroyTexture(_texture);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_target);
    }
    StraightSdl(const StraightSdl&) = delete;
    StraightSdl& operator=(const StraightSdl&) = delete;

    /// Each iteration clears to the colour and draws every triangle.
    void Run(benchmark::State& state, const std::vector<SDL_Vertex>& vertices,
             const std::vector<int>& indices, SDL_Color clear = {0, 0, 0, 255}) {
        for (auto _ : state) {
            SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderClear(_renderer);
            SDL_RenderGeometry(_renderer, _texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            SDL_RenderFlush(_renderer);
        }
    }

    /// One rectangle of the texture copied onto the target.
    struct Copy {
        SDL_Rect source;
        SDL_Rect target;
    };

    /// Each iteration clears to the colour and copies every rectangle, blended.
    void RunCopies(benchmark::State& state, const std::vector<Copy>& copies,
                   SDL_Color clear = {0, 0, 0, 255}) {
        for (auto _ : state) {
            SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderClear(_renderer);
            for (const Copy& copy : copies) {
                SDL_RenderCopy(_renderer, _texture, &copy.source, &copy.target);
            }
            SDL_RenderFlush(_renderer);
        }
    }

private:
    SDL_Surface* _target;
    SDL_Renderer* _renderer;
    SDL_Texture* _texture;
};

} // namespace bench_support
