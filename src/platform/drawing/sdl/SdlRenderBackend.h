#pragma once

#include "platform/drawing/RenderBackend.h"
#include "platform/drawing/sdl/AlignedQuad.h"
#include "platform/drawing/sdl/SurfacePieces.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

/// Draws through an SDL renderer (the window's, or a software one over a surface) with
/// SDL_RenderGeometry, keeping one texture per picture while the picture lives. Pictures are
/// sampled at the nearest pixel, as the software rasteriser always does, so the window and the
/// headless surface show the same frame; vector pictures and text are made at the size they are
/// drawn, so little is scaled. In software, upright quads (sprites, glyphs, plain boxes) are
/// copied rather than rasterised, a few times faster; one drawn scaled is copied from a picture
/// scaled once to its size, kept while it is drawn at that size. A turned quad is turned whole
/// by SDL before it is copied, which also beats its triangles.
class SdlRenderBackend final : public RenderBackend {
public:
    /// The renderer stays the caller's; layers are made in the pixel format of what it draws
    /// into, so copying one is a plain copy.
    explicit SdlRenderBackend(SDL_Renderer* renderer, Uint32 layerFormat = SDL_PIXELFORMAT_ARGB8888);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    glm::ivec2 BeginFrame() override;
    void SetViewport(const Rect& pixels) override;
    void Clear(const Color& color, const Rect& pixels) override;
    void DrawTriangles(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                       std::span<const int> indices) override;
    /// In software, rasterised here into a piece of its own, once per pose, and copied blended,
    /// rather than triangle by triangle by SDL, whose set-up of each small triangle costs more
    /// than its pixels.
    void DrawSurface(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                     std::span<const int> indices) override;
    void EndFrame() override;
    /// The software renderer draws into memory that stays (the surface, or the window's own
    /// pixels); a GPU's picture is gone once shown.
    bool KeepsFrame() const override { return _software; }
    /// In a window, only the regions go to the screen.
    void EndPartialFrame(std::span<const Rect> regions) override;
    void RepeatFrame() override;
    bool BeginLayer(int slot) override;
    void EndLayer() override;
    void DrawLayer(int slot, const Rect& pixels) override;
    void ReleaseLayer(int slot) override;

    /// Whether EndFrame shows the frame (a window) or leaves it for reading (a surface).
    void SetPresents(bool presents) { _presents = presents; }
    /// Reads the next frame back at its end, before it is shown.
    void CaptureNextFrame() { _captureRequested = true; }
    /// The captured frame, once drawn; null until then.
    std::shared_ptr<Picture> TakeCapture() { return std::move(_capture); }

private:
    /// A picture scaled to the size it is drawn at; its texture has room for a little more.
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        glm::ivec2 capacity{0, 0};
        SDL_Rect source{};
        glm::ivec2 size{0, 0};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };
    struct CachedTexture {
        std::weak_ptr<Picture> picture;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        ScaledCopy scaled;
    };

    /// Pixels above which a scaled quad is rasterised instead (a copy of this size takes 16 MB;
    /// the transition's cloud banks take less than half).
    static constexpr long LargestScaledCopy = 4096L * 1024L;
    /// Pixels above which a turned quad is rasterised: turning makes two pictures every time.
    static constexpr float LargestTurned = 512.0f * 512.0f;
    static constexpr float SmallestTurnedSide = 12.0f;
    /// Pixels above which a surface is left to SDL's triangles: its piece is cleared and copied whole.
    static constexpr long LargestSurface = 512L * 512L;
    /// A scaled copy not drawn for this many frames goes.
    static constexpr std::uint64_t ScaledCopyFrames = 30;

    /// A surface's picture keeps its pixels, which it is rasterised from.
    SDL_Texture* TextureFor(const std::shared_ptr<Picture>& picture, bool keepPixels = false);
    /// Into `_vertices`, in SDL's form.
    void ConvertVertices(const std::shared_ptr<Picture>& picture, SDL_Texture* texture,
                         std::span<const ScreenVertex> vertices);
    void DrawConverted(const std::shared_ptr<Picture>& picture, SDL_Texture* texture,
                       std::span<const ScreenVertex> vertices, std::span<const int> indices);
    void RasteriseTriangles(const std::shared_ptr<Picture>& picture, SDL_Texture* texture,
                            std::span<const int> indices);
    /// Whether the quad is copied rather than rasterised: a scaled one only up to the largest copy.
    static bool Copies(const AlignedQuad& quad);
    static bool Turns(const TurnedQuad& quad);
    void CopyQuad(const AlignedQuad& quad, const std::shared_ptr<Picture>& picture, SDL_Texture* texture);
    SDL_Texture* ScaledTexture(CachedTexture& cached, const AlignedQuad& quad);
    SDL_Rect ToSdl(const Rect& pixels) const;
    /// Textures go once their picture is gone.
    void FreeUnusedTextures();
    void Capture();

    SDL_Renderer* _renderer;
    Uint32 _layerFormat;
    bool _software = false;
    bool _presents = true;
    bool _captureRequested = false;
    std::shared_ptr<Picture> _capture;
    glm::ivec2 _size{1, 1};
    std::uint64_t _frames = 0;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _split;
    std::vector<SDL_Texture*> _layers;
    SurfacePieces _pieces;
    std::vector<SDL_Rect> _shownRegions;
};

} // namespace platform::sdl
