/*
 * Draws batches of screen triangles through an SDL renderer, picking the cheapest way that gives
 * the same picture. BeginFrame fixes the size that the y flip relies on and moves the frame count
 * by which unused copies age. Each draw call fetches the picture's texture, fills the shared
 * `_vertices`, and then works from that buffer, so the conversion has to come first. With a
 * software renderer, index runs are sorted into copies, turned copies and plain triangles, while a
 * surface becomes one ready-made piece; other renderers get the triangles as they are. EndFrame,
 * EndPartialFrame and RepeatFrame finish by freeing what is no longer used.
 */
#include "platform/drawing/sdl/SdlRenderBackend.h"

#include "platform/drawing/sdl/AlignedQuad.h"
#include "platform/drawing/sdl/SdlPictures.h"
#include "platform/drawing/sdl/SoftwareTriangles.h"
#include "platform/drawing/sdl/SurfaceRaster.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::sdl {
namespace {

// The clamp comes before the scaling, so 1.2 gives 255 instead of wrapping round; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The software rasteriser truncates, so 104.99999 would lose a column that 105 keeps; a 1/64 pixel
// grid takes out the rounding noise of the projection.
float Snap(float coordinate) {
    // 104.99999 * 64 is 6719.99936, which rounds to 6720 and comes back as exactly 105.
    return std::round(coordinate * 64.0f) / 64.0f;
}

} // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, Uint32 layerFormat)
    : _renderer(renderer), _layerFormat(layerFormat), _pieces(renderer) {
    SDL_RendererInfo info{};
    // If the query fails this stays false, and drawing takes the plain SDL_RenderGeometry path.
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL_DestroyRenderer frees the renderer's textures as well, so the backend has to be destroyed
// while its renderer is still alive.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, cached] : _textures) {
        SDL_DestroyTexture(cached.texture);
        if (cached.scaled.texture != nullptr) {
            SDL_DestroyTexture(cached.scaled.texture);
        }
    }
    // Slots can be null: BeginLayer fills gaps with null and ReleaseLayer leaves null behind.
    for (SDL_Texture* layer : _layers) {
        if (layer != nullptr) {
            SDL_DestroyTexture(layer);
        }
    }
}

glm::ivec2 SdlRenderBackend::BeginFrame() {
    int width = 1;
    int height = 1;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) {
        Log::Error(std::string("Cannot read the drawing size: ") + SDL_GetError());
    }
    // At least one pixel each way, even when the query failed or the output is empty, so textures
    // and captures made at this size are never zero-sized.
    _size = {std::max(1, width), std::max(1, height)};
    SDL_RenderSetClipRect(_renderer, nullptr);
    // This is the clock for `lastUsed` and for the surface pieces; nothing else advances it.
    ++_frames;
    return _size;
}

// Turns a rectangle measured up from the bottom into SDL's, measured down from the top: on a
// screen 100 high, y 10 and height 20 give a top of 30 and an SDL y of 70. The edges are rounded,
// not the width, so neighbours meet without a gap: x 10.4 and width 5.2 cover columns 10 to 15,
// and a neighbour starting at 15.6 begins at 16.
SDL_Rect SdlRenderBackend::ToSdl(const Rect& pixels) const {
    const int left = static_cast<int>(std::lround(pixels.x));
    const int right = static_cast<int>(std::lround(pixels.x + pixels.width));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int top = static_cast<int>(std::lround(pixels.y + pixels.height));
    return {left, _size.y - top, right - left, top - bottom};
}

// Only clips. Vertices stay in whole-screen coordinates and are not shifted to the viewport's
// corner.
void SdlRenderBackend::SetViewport(const Rect& pixels) {
    const SDL_Rect clip = ToSdl(pixels);
    // A clip rectangle slows the software rasteriser; a whole-screen viewport needs none.
    const bool whole = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= _size.x && clip.y + clip.h >= _size.y;
    SDL_RenderSetClipRect(_renderer, whole ? nullptr : &clip);
}

void SdlRenderBackend::Clear(const Color& color, const Rect& pixels) {
    const SDL_Rect area = ToSdl(pixels);
    // Without blending the colour replaces what was there, alpha included. The draw methods set
    // blending again themselves, since this mode stays on the renderer.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(_renderer, &area);
}

// Returns the cached texture for the picture's id, uploading again when the revision has moved on.
// A missing or empty picture gives null, which the callers take as a plain colour. `keepPixels`
// counts only when the texture is first made, as a cached one returns earlier.
SDL_Texture* SdlRenderBackend::TextureFor(const std::shared_ptr<Picture>& picture, bool keepPixels) {
    if (picture == nullptr || picture->width() == 0 || picture->height() == 0) {
        return nullptr;
    }
    if (auto found = _textures.find(picture->id()); found != _textures.end()) {
        CachedTexture& cached = found->second;
        if (cached.revision != picture->revision()) {
            SDL_UpdateTexture(cached.texture, nullptr, std::as_const(*picture).pixels().data(),
                              picture->width() * 4);
            cached.revision = picture->revision();
        }
        return cached.texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture->width(), picture->height());
    if (texture == nullptr) {
        Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, std::as_const(*picture).pixels().data(), picture->width() * 4);
    // The texture holds its own copy; ours comes back from the picture cache if it is needed again.
    if (!keepPixels) {
        // Has to follow the upload above, which reads these pixels.
        picture->ReleasePixels();
    }
    // Blending is the texture's resting state. CopyQuad and ScaledTexture turn it off for a single
    // copy and put it back.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The cache holds the picture weakly, so it does not keep it alive; FreeUnusedTextures drops
    // the entry once the picture has gone.
    _textures.emplace(picture->id(), CachedTexture{picture, texture, picture->revision(), ScaledCopy{}});
    return texture;
}

void SdlRenderBackend::ConvertVertices(const std::shared_ptr<Picture>& picture, SDL_Texture* texture,
                                       std::span<const ScreenVertex> vertices) {
    const float height = static_cast<float>(_size.y);
    // SDL's software rasteriser reads the texel at u * width, one past the last at u = 1; half a
    // texel in from each edge keeps every read inside the picture.
    const glm::vec2 texel =
        texture != nullptr ? 0.5f / glm::vec2(picture->width(), picture->height()) : glm::vec2(0.0f);
    // Overwrites the last batch but keeps the order, so the caller's indices fit `_vertices`
    // unchanged.
    _vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const ScreenVertex& from = vertices[i];
        // On a screen 600 high, y 10 becomes 590. For a picture 32 wide the margin is 0.5 / 32 =
        // 0.015625, so u = 1 is held to 0.984375 and reads 31.5, inside the last texel.
        _vertices[i] = SDL_Vertex{
            {Snap(from.position.x), Snap(height - from.position.y)},
            {ToByte(from.color.r), ToByte(from.color.g), ToByte(from.color.b), ToByte(from.color.a)},
            {std::clamp(from.uv.x, texel.x, 1.0f - texel.x), std::clamp(from.uv.y, texel.y, 1.0f - texel.y)}};
    }
}

void SdlRenderBackend::DrawTriangles(const std::shared_ptr<Picture>& picture,
                                     std::span<const ScreenVertex> vertices, std::span<const int> indices) {
    SDL_Texture* texture = TextureFor(picture);
    ConvertVertices(picture, texture, vertices);
    // The given vertices go along too, because the converted ones have had their texture
    // coordinates clamped.
    DrawConverted(picture, texture, vertices, indices);
}

void SdlRenderBackend::DrawConverted(const std::shared_ptr<Picture>& picture, SDL_Texture* texture,
                                     std::span<const ScreenVertex> vertices, std::span<const int> indices) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (!_software) {
        RasteriseTriangles(picture, texture, indices);
        return;
    }
    // Quads are copied, the triangles between them rasterised, in the order given.
    const glm::ivec2 pictureSize =
        texture != nullptr ? glm::ivec2(picture->width(), picture->height()) : glm::ivec2(0);
    // Drops an incomplete last triangle: 10 indices count as 9.
    const std::size_t count = indices.size() / 3 * 3;
    // The first index not yet drawn; everything from here to `i` is triangles waiting to be
    // rasterised together. With 15 indices and a quad at 3 to 8, the first triangle is drawn when
    // the quad is found, then the quad, and 9 to 14 are left for the call after the loop.
    std::size_t pending = 0;
    for (std::size_t i = 0; i + 6 <= count;) {
        // A plain colour quad is filled at any size; one with a picture must also pass Copies.
        // What fails here may still be taken as a turned quad, and otherwise goes to the
        // triangles.
        if (const std::optional<AlignedQuad> quad =
                FindAlignedQuad(_vertices, vertices, indices, i, pictureSize);
            quad && (texture == nullptr || Copies(*quad))) {
            // The waiting triangles go first: they came earlier in the batch, and with blending
            // the order shows.
            RasteriseTriangles(picture, texture, indices.subspan(pending, i - pending));
            CopyQuad(*quad, picture, texture);
        } else if (const std::optional<TurnedQuad> turned =
                       texture != nullptr ? FindTurnedQuad(_vertices, vertices, indices, i, pictureSize)
                                          : std::nullopt;
                   turned && Turns(*turned)) {
            RasteriseTriangles(picture, texture, indices.subspan(pending, i - pending));
            // Colour and alpha mods stay on the texture after the copy, so each copy of a picture
            // sets its own beforehand.
            SDL_SetTextureColorMod(texture, turned->color.r, turned->color.g, turned->color.b);
            SDL_SetTextureAlphaMod(texture, turned->color.a);
            if (SDL_RenderCopyExF(_renderer, texture, &turned->source, &turned->target, turned->angle,
                                  nullptr, turned->flip) != 0) {
                Log::Error(std::string("Cannot copy a picture: ") + SDL_GetError());
            }
        } else {
            // Moves on by one triangle, not two, so a quad that starts at the next triangle is
            // still found.
            i += 3;
            continue;
        }
        i += 6;
        pending = i;
    }
    RasteriseTriangles(picture, texture, indices.subspan(pending, count - pending));
}

void SdlRenderBackend::DrawSurface(const std::shared_ptr<Picture>& picture,
                                   std::span<const ScreenVertex> vertices, std::span<const int> indices) {
    // The texture is needed even though the piece is rasterised from the picture's own pixels: the
    // fallbacks below draw with it, and null tells that there is no picture to show.
    SDL_Texture* texture = TextureFor(picture, true);
    ConvertVertices(picture, texture, vertices);
    if (!_software || texture == nullptr || _vertices.empty() || !InRasterRange(_vertices)) {
        DrawConverted(picture, texture, vertices, indices);
        return;
    }
    glm::vec2 low(_vertices[0].position.x, _vertices[0].position.y);
    glm::vec2 high = low;
    for (const SDL_Vertex& vertex : _vertices) {
        low = glm::min(low, glm::vec2(vertex.position.x, vertex.position.y));
        high = glm::max(high, glm::vec2(vertex.position.x, vertex.position.y));
    }
    const int left = static_cast<int>(std::floor(low.x));
    const int top = static_cast<int>(std::floor(low.y));
    // Rounds outwards with one pixel to spare: x from 10.5 to 20.25 gives left 10 and width 21 -
    // 10 + 1 = 12.
    const SDL_Rect bounds{left, top, static_cast<int>(std::ceil(high.x)) - left + 1,
                          static_cast<int>(std::ceil(high.y)) - top + 1};
    // Judged on the whole surface, never on the part drawn, so every part goes the same way.
    if (static_cast<long>(bounds.w) * bounds.h > LargestSurface) {
        DrawConverted(picture, texture, vertices, indices);
        return;
    }
    // The piece is made whole, whatever part of it a region draws.
    const SDL_Rect screen{0, 0, _size.x, _size.y};
    SDL_Rect box{};
    // Cut to the screen, not to the current clip, so the box does not depend on the region being
    // drawn. A surface wholly off the screen ends here.
    if (SDL_IntersectRect(&bounds, &screen, &box) == SDL_FALSE) {
        return;
    }
    // The picture keeps its pixels once drawn as a surface (its texture's cannot be read).
    const std::vector<std::uint8_t>& texels = std::as_const(*picture).pixels();
    const SurfacePieces::Piece* piece = _pieces.PieceFor(
        picture->id(), picture->revision(), _vertices, indices,
        {texels.data(), picture->width(), picture->height(), picture->width() * 4}, box, _frames);
    // The renderer's clip limits this copy to the region being drawn, while the piece itself stays
    // whole.
    if (piece != nullptr && SDL_RenderCopy(_renderer, piece->texture, nullptr, &piece->box) != 0) {
        Log::Error(std::string("Cannot copy a surface: ") + SDL_GetError());
    }
}

// An unscaled quad needs no picture of its own, so its size does not matter. A scaled one may have
// up to 4194304 pixels: 2048 by 2048 is just still copied.
bool SdlRenderBackend::Copies(const AlignedQuad& quad) {
    const bool scaled = quad.source.w != quad.target.w || quad.source.h != quad.target.h;
    return !scaled || static_cast<long>(quad.target.w) * quad.target.h <= LargestScaledCopy;
}

bool SdlRenderBackend::Turns(const TurnedQuad& quad) {
    // Turning makes two pictures of its own: not worth it for a mesh's small cells.
    const float area = quad.target.w * quad.target.h;
    // A quad of 100 by 10 is too thin and is rasterised; 600 by 400 makes 240000 pixels, under the
    // limit of 262144, and is turned.
    return std::min(quad.target.w, quad.target.h) >= SmallestTurnedSide && area <= LargestTurned;
}

// Draws the triangles the indices pick out of `_vertices`, which must still hold the current
// batch. An empty run is normal, as between two quads that follow each other.
void SdlRenderBackend::RasteriseTriangles(const std::shared_ptr<Picture>& picture, SDL_Texture* texture,
                                          std::span<const int> indices) {
    if (indices.empty()) {
        return;
    }
    // Triangles without a texture blend by the renderer's draw mode, textured ones by their
    // texture's.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // When the split is made, `_split` holds the corners in drawing order and is drawn without
    // indices. The limit passed is the largest of the picture's sides and the screen's height: 600
    // for a 256 by 128 picture on a screen 600 high.
    if (_software && texture != nullptr &&
        SplitLargeTriangles(_vertices, indices, std::max({picture->width(), picture->height(), _size.y}),
                            _split)) {
        if (SDL_RenderGeometry(_renderer, texture, _split.data(), static_cast<int>(_split.size()), nullptr,
                               0) != 0) {
            Log::Error(std::string("Cannot draw triangles: ") + SDL_GetError());
        }
        return;
    }
    if (SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0) {
        Log::Error(std::string("Cannot draw triangles: ") + SDL_GetError());
    }
}

void SdlRenderBackend::CopyQuad(const AlignedQuad& quad, const std::shared_ptr<Picture>& picture,
                                SDL_Texture* texture) {
    // A quad that covers no pixel centre has an empty target and draws nothing.
    if (quad.target.w <= 0 || quad.target.h <= 0) {
        return;
    }
    const SDL_Color& color = quad.color;
    if (texture == nullptr) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(_renderer, &quad.target);
        return;
    }
    SDL_Texture* shown = texture;
    SDL_Rect source = quad.source;
    SDL_RendererFlip flip = quad.flip;
    if (source.w != quad.target.w || source.h != quad.target.h) {
        // A scaled copy clipped to a region would start its steps elsewhere than the same copy
        // drawn whole, so frames drawn in parts would not match: the scaled picture is made
        // once at its size, and copied pixel for pixel.
        shown = ScaledTexture(_textures.at(picture->id()), quad);
        if (shown == nullptr) {
            return;
        }
        // The scaled texture may be larger than the picture in it, so only the used part is read.
        // The flip is already in its pixels, and a second one would undo it.
        source = {0, 0, quad.target.w, quad.target.h};
        flip = SDL_FLIP_NONE;
    }
    // An opaque picture at full strength (a video's) covers what is below: a plain copy.
    const bool covers = picture->isOpaque() && color.a == 255;
    // Set after ScaledTexture, which resets the mods of the cached texture. The scaled copy is
    // kept untinted, so a change of colour or fade does not make it anew.
    SDL_SetTextureColorMod(shown, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(shown, color.a);
    if (covers) {
        SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
    }
    if (SDL_RenderCopyEx(_renderer, shown, &source, &quad.target, 0.0, nullptr, flip) != 0) {
        Log::Error(std::string("Cannot copy a picture: ") + SDL_GetError());
    }
    if (covers) {
        SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_BLEND);
    }
}

// Returns the picture's one scaled copy, reused as it is when source, size, flip and revision all
// match. Otherwise it is drawn again, into the same texture if that has room. Null means it could
// not be made, and the quad is then skipped.
SDL_Texture* SdlRenderBackend::ScaledTexture(CachedTexture& cached, const AlignedQuad& quad) {
    ScaledCopy& scaled = cached.scaled;
    scaled.lastUsed = _frames;
    const glm::ivec2 size{quad.target.w, quad.target.h};
    const bool fits = scaled.texture != nullptr && size.x <= scaled.capacity.x && size.y <= scaled.capacity.y;
    if (fits && SDL_RectEquals(&scaled.source, &quad.source) == SDL_TRUE && scaled.size == size &&
        scaled.flip == quad.flip && scaled.revision == cached.revision) {
        return scaled.texture;
    }
    if (!fits) {
        if (scaled.texture != nullptr) {
            SDL_DestroyTexture(scaled.texture);
        }
        // Room to grow, so a picture that pulses does not make its copy anew every frame.
        scaled.capacity = size + size / 8 + 8;
        scaled.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                           scaled.capacity.x, scaled.capacity.y);
        if (scaled.texture == nullptr) {
            Log::Error(std::string("Cannot make a scaled picture: ") + SDL_GetError());
            // Also forgets the pointer to the texture destroyed above, so it is not destroyed
            // twice.
            scaled = ScaledCopy{};
            return nullptr;
        }
        SDL_SetTextureBlendMode(scaled.texture, SDL_BLENDMODE_BLEND);
    }
    // The quad may be on its way into a layer, and SDL resets the clip when a texture becomes the
    // target, so target and clip are both remembered and put back.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    const SDL_Rect whole{0, 0, size.x, size.y};
    bool made = SDL_SetRenderTarget(_renderer, scaled.texture) == 0;
    if (made) {
        // Without blending the new pixels and their alpha replace the older copy still in the
        // texture, instead of mixing with it.
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(cached.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(cached.texture, 255);
        made =
            SDL_RenderCopyEx(_renderer, cached.texture, &quad.source, &whole, 0.0, nullptr, quad.flip) == 0;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    // Put back on failure too, or the rest of the frame would land in the scaled copy.
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    if (!made) {
        Log::Error(std::string("Cannot scale a picture: ") + SDL_GetError());
        // CopyQuad lets no empty target through, so a zero size matches no quad and the next use
        // tries again.
        scaled.size = {0, 0};
        return nullptr;
    }
    // Recorded only once the copy has worked, as these values decide whether it is reused.
    scaled.source = quad.source;
    scaled.size = size;
    scaled.flip = quad.flip;
    scaled.revision = cached.revision;
    return scaled.texture;
}

void SdlRenderBackend::Capture() {
    if (!_captureRequested) {
        return;
    }
    // One request makes one attempt, even if reading back fails.
    _captureRequested = false;
    auto picture = std::make_shared<Picture>(_size.x, _size.y);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels().data(),
                             _size.x * 4) == 0) {
        _capture = std::move(picture);
    } else {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
    }
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Before presenting, because SDL does not promise what the back buffer holds afterwards.
    Capture();
    if (_presents) {
        SDL_RenderPresent(_renderer);
    } else {
        // SDL may queue draw commands; the flush carries them out, so that the surface's memory
        // holds the frame when it is read.
        SDL_RenderFlush(_renderer);
    }
    FreeUnusedTextures();
}

void SdlRenderBackend::EndPartialFrame(std::span<const Rect> regions) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    Capture();
    // Updating the window below goes round the renderer, so queued drawing has to reach the pixels
    // first.
    SDL_RenderFlush(_renderer);
    SDL_Window* window = _presents && _software ? SDL_RenderGetWindow(_renderer) : nullptr;
    if (window != nullptr) {
        // The software renderer draws straight into the window's pixels: what changed is all
        // that needs to reach the screen.
        _shownRegions.clear();
        for (const Rect& region : regions) {
            _shownRegions.push_back(ToSdl(region));
        }
        if (SDL_UpdateWindowSurfaceRects(window, _shownRegions.data(),
                                         static_cast<int>(_shownRegions.size())) != 0) {
            Log::Error(std::string("Cannot show the frame: ") + SDL_GetError());
        }
    } else if (_presents) {
        // Other renderers cannot show just the regions, so the whole frame is presented.
        SDL_RenderPresent(_renderer);
    }
    FreeUnusedTextures();
}

// Nothing is drawn and the frame count stands still, so scaled copies do not age here; textures of
// pictures that have gone are still freed.
void SdlRenderBackend::RepeatFrame() {
    FreeUnusedTextures();
}

// After true, drawing goes into the slot's layer until EndLayer; after false the target is as it
// was. A layer of another size than the frame is made anew, and its old content is lost.
bool SdlRenderBackend::BeginLayer(int slot) {
    if (slot < 0 || SDL_RenderTargetSupported(_renderer) == SDL_FALSE) {
        return false;
    }
    if (static_cast<std::size_t>(slot) >= _layers.size()) {
        // Asking for slot 3 first makes four entries, the others null until they are used.
        _layers.resize(static_cast<std::size_t>(slot) + 1, nullptr);
    }
    // A reference, so that the assignments below change the slot itself.
    SDL_Texture*& layer = _layers[static_cast<std::size_t>(slot)];
    int width = 0;
    int height = 0;
    if (layer != nullptr && (SDL_QueryTexture(layer, nullptr, nullptr, &width, &height) != 0 ||
                             width != _size.x || height != _size.y)) {
        SDL_DestroyTexture(layer);
        layer = nullptr;
    }
    if (layer == nullptr) {
        layer = SDL_CreateTexture(_renderer, _layerFormat, SDL_TEXTUREACCESS_TARGET, _size.x, _size.y);
        if (layer == nullptr) {
            Log::Error(std::string("Cannot make a layer: ") + SDL_GetError());
            return false;
        }
        // A layer replaces what it is copied over, transparent pixels included.
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(_renderer, layer) != 0) {
        Log::Error(std::string("Cannot draw into a layer: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderBackend::EndLayer() {
    // Goes back to the renderer's own target, not to an earlier layer, so layers cannot be nested.
    SDL_SetRenderTarget(_renderer, nullptr);
}

void SdlRenderBackend::DrawLayer(int slot, const Rect& pixels) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= _layers.size() ||
        _layers[static_cast<std::size_t>(slot)] == nullptr) {
        return;
    }
    const SDL_Rect area = ToSdl(pixels);
    // Source and target are the same area because a layer is as large as the frame it was made
    // for.
    if (SDL_RenderCopy(_renderer, _layers[static_cast<std::size_t>(slot)], &area, &area) != 0) {
        Log::Error(std::string("Cannot copy a layer: ") + SDL_GetError());
    }
}

void SdlRenderBackend::ReleaseLayer(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < _layers.size() &&
        _layers[static_cast<std::size_t>(slot)] != nullptr) {
        SDL_DestroyTexture(_layers[static_cast<std::size_t>(slot)]);
        // The slot stays in the list, so the numbers of the other layers still hold.
        _layers[static_cast<std::size_t>(slot)] = nullptr;
    }
}

void SdlRenderBackend::FreeUnusedTextures() {
    _pieces.DropUnused(_frames);
    for (auto it = _textures.begin(); it != _textures.end();) {
        ScaledCopy& scaled = it->second.scaled;
        const bool expired = it->second.picture.expired();
        // A copy last used in frame 10 is kept through frame 40 and freed in frame 41. One whose
        // picture has gone is freed at once, before its entry is erased.
        if (scaled.texture != nullptr && (expired || _frames - scaled.lastUsed > ScaledCopyFrames)) {
            SDL_DestroyTexture(scaled.texture);
            scaled = ScaledCopy{};
        }
        if (expired) {
            SDL_DestroyTexture(it->second.texture);
            // Erasing returns the next entry, so the iterator moves on by hand only in the other
            // branch.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::sdl
