#include "platform/drawing/sdl/SdlRenderBackend.h"

#include "platform/drawing/sdl/SdlPictures.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The software rasteriser truncates, so 104.99999 would lose a column that 105 keeps; a 1/64 pixel
// grid takes out the rounding noise of the projection.
float Snap(float coordinate) {
    return std::round(coordinate * 64.0f) / 64.0f;
}

} // namespace

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, cached] : _textures) {
        SDL_DestroyTexture(cached.texture);
    }
}

glm::ivec2 SdlRenderBackend::BeginFrame() {
    int width = 1;
    int height = 1;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) {
        Log::Error(std::string("Cannot read the drawing size: ") + SDL_GetError());
    }
    _size = {std::max(1, width), std::max(1, height)};
    SDL_RenderSetClipRect(_renderer, nullptr);
    return _size;
}

SDL_Rect SdlRenderBackend::ToSdl(const Rect& pixels) const {
    const int left = static_cast<int>(std::lround(pixels.x));
    const int right = static_cast<int>(std::lround(pixels.x + pixels.width));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int top = static_cast<int>(std::lround(pixels.y + pixels.height));
    return {left, _size.y - top, right - left, top - bottom};
}

void SdlRenderBackend::SetViewport(const Rect& pixels) {
    const SDL_Rect clip = ToSdl(pixels);
    // A clip rectangle slows the software rasteriser; a whole-screen viewport needs none.
    const bool whole = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= _size.x && clip.y + clip.h >= _size.y;
    SDL_RenderSetClipRect(_renderer, whole ? nullptr : &clip);
}

void SdlRenderBackend::Clear(const Color& color, const Rect& pixels) {
    const SDL_Rect area = ToSdl(pixels);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(_renderer, &area);
}

SDL_Texture* SdlRenderBackend::TextureFor(const std::shared_ptr<Picture>& picture) {
    if (picture == nullptr || picture->width() == 0 || picture->height() == 0) {
        return nullptr;
    }
    if (auto found = _textures.find(picture->id()); found != _textures.end()) {
        return found->second.texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture->width(), picture->height());
    if (texture == nullptr) {
        Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, picture->pixels().data(), picture->width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    _textures.emplace(picture->id(), CachedTexture{picture, texture});
    return texture;
}

void SdlRenderBackend::DrawTriangles(const std::shared_ptr<Picture>& picture,
                                     std::span<const ScreenVertex> vertices, std::span<const int> indices) {
    SDL_Texture* texture = TextureFor(picture);
    const float height = static_cast<float>(_size.y);
    _vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const ScreenVertex& from = vertices[i];
        _vertices[i] = SDL_Vertex{
            {Snap(from.position.x), Snap(height - from.position.y)},
            {ToByte(from.color.r), ToByte(from.color.g), ToByte(from.color.b), ToByte(from.color.a)},
            {from.uv.x, from.uv.y}};
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0) {
        Log::Error(std::string("Cannot draw triangles: ") + SDL_GetError());
    }
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_captureRequested) {
        _captureRequested = false;
        auto picture = std::make_shared<Picture>(_size.x, _size.y);
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels().data(),
                                 _size.x * 4) == 0) {
            _capture = std::move(picture);
        } else {
            Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        }
    }
    if (_presents) {
        SDL_RenderPresent(_renderer);
    } else {
        SDL_RenderFlush(_renderer);
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.picture.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::sdl
