/*
 * Turns encoded picture bytes into RGBA pixels and back, and lets those pixels leave memory while
 * they can be made again. Decoding settles the size first, from the request or the document for an
 * SVG and from the header for a raster, so an outsized picture is shrunk or refused before the
 * image library allocates for it. Pixels pass through SDL surfaces both ways, and the encoders
 * write into a string. The pixel accessors call Restore first, and those that may write also drop
 * the reread function, since it would bring the old pixels back.
 */
#include "platform/drawing/Picture.h"

#include "platform/drawing/PictureHeader.h"
#include "platform/drawing/SvgSize.h"
#include "platform/drawing/sdl/SdlPictures.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {
namespace {

// Pictures are decoded on loader threads too.
std::atomic<std::uint64_t> rasterisedVectors{0};

// Ids start at 1; the atomic counter keeps them distinct when several loader threads make pictures
// at once.
std::uint64_t NextPictureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Out-of-range channels are clamped before scaling, so they cannot wrap; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Only the first 512 bytes are searched, so an SVG whose root tag starts later is taken for a
// raster and refused by its header.
bool LooksLikeSvg(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 512);
    return head.find("<svg") != std::string_view::npos;
}

// SDL expects the number of items written, not bytes, so the count comes back although size *
// count bytes were appended.
int WriteToString(SDL_RWops* context, const void* data, std::size_t size, std::size_t count) {
    auto* out = static_cast<std::string*>(context->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return static_cast<int>(count);
}

// Collects what SDL_image writes, so the file can be written whole by the engine.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* context = SDL_AllocRW();
    // The context only borrows the string, which must outlive it.
    context->hidden.unknown.data1 = &out;
    context->write = [](SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
        return static_cast<std::size_t>(WriteToString(rw, data, size, count));
    };
    // Size and seek report failure: the writer can only append.
    context->size = [](SDL_RWops*) -> Sint64 { return -1; };
    context->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    // Runs when the encoder closes its target, and frees the context that StringWriter allocated.
    context->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    return context;
}

// The size to rasterise an SVG at: the one asked for, else the declared one; capped in its
// proportions, as the image library would otherwise allocate whatever the file claims.
bool SvgSizeWithinBounds(std::string_view bytes, std::string_view nameForLog, int& width, int& height) {
    // One missing side is enough to drop both: a request for 300x0 is rasterised at the declared
    // size.
    if (width <= 0 || height <= 0) {
        const auto declared = ReadSvgSize(bytes);
        if (!declared) {
            Log::Error("Cannot decode the picture " + std::string(nameForLog) +
                       ": its SVG document declares no size (a width and height, or a viewBox)");
            return false;
        }
        width = declared->x;
        height = declared->y;
    }
    const int longest = std::max(width, height);
    if (longest > Picture::LargestVectorSide) {
        Log::Error("The picture " + std::string(nameForLog) + " asks for " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels; it is made at most " +
                   std::to_string(Picture::LargestVectorSide) + " pixels a side");
        // One scale for both sides keeps the shape: 8192x2048 gives 0.5 and so 4096x1024. The
        // floor of 1 keeps a very thin picture from rounding to nothing, as 10000x1 would.
        const double scale = static_cast<double>(Picture::LargestVectorSide) / static_cast<double>(longest);
        width = std::max(1, static_cast<int>(std::lround(width * scale)));
        height = std::max(1, static_cast<int>(std::lround(height * scale)));
    }
    return true;
}

} // namespace

// Starts transparent black. A negative side counts as 0, and the sides are widened before
// multiplying so the byte count does not overflow an int.
Picture::Picture(int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)), _id(NextPictureId()),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(std::max(0, width)), _height(std::max(0, height)), _id(NextPictureId()),
      _pixels(std::move(rgba)) {
    // Makes the buffer fit the size whatever was passed: a 2x2 picture holds 16 bytes, so 12 are
    // padded with a transparent pixel and 20 are cut.
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
}

// The asked width and height matter only to an SVG; a raster keeps the size in its file.
std::shared_ptr<Picture> Picture::Decode(std::string_view bytes, std::string_view nameForLog, int width,
                                         int height) {
    const bool svg = LooksLikeSvg(bytes);
    if (svg && !SvgSizeWithinBounds(bytes, nameForLog, width, height)) {
        return nullptr;
    }
    // A raster header that asks for more than a picture may take never reaches the decoder.
    if (const std::string refusal = svg ? std::string() : PictureHeader::Read(bytes).Refusal();
        !refusal.empty()) {
        Log::Error("Cannot decode the picture " + std::string(nameForLog) + ": " + refusal);
        return nullptr;
    }
    sdl::EnsurePictureCodecs();
    // The stream reads the caller's bytes in place, so they must stay valid until the surface is
    // loaded.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = nullptr;
    if (svg) {
        rasterisedVectors.fetch_add(1, std::memory_order_relaxed);
        surface = IMG_LoadSizedSVG_RW(source, width, height);
        // The sized SVG loader leaves the stream open, unlike the raster call below, whose 1 makes
        // it close the stream even on failure.
        SDL_RWclose(source);
    } else {
        surface = IMG_Load_RW(source, 1);
    }
    if (surface == nullptr) {
        Log::Error("Cannot decode the picture " + std::string(nameForLog) + ": " + IMG_GetError());
        return nullptr;
    }
    auto picture = sdl::PictureFromSurface(*surface);
    SDL_FreeSurface(surface);
    if (picture == nullptr) {
        Log::Error("Cannot convert the picture " + std::string(nameForLog) + ": " + SDL_GetError());
    }
    return picture;
}

std::uint64_t Picture::vectorRasterisations() {
    return rasterisedVectors.load(std::memory_order_relaxed);
}

std::shared_ptr<Picture> Picture::Load(const std::filesystem::path& path) {
    const auto bytes = ReadFileWhole(path, FileKind::Picture);
    if (!bytes) {
        Log::Error("Cannot read the picture " + path.string());
        return nullptr;
    }
    return Decode(*bytes, path.string());
}

// The pixels are restored before the reread function goes, or a released picture would have
// nothing to come back from. The new revision is what tells holders of textures to make them
// again.
void Picture::MarkChanged() {
    Restore();
    _reread = nullptr;
    ++_revision;
}

const std::vector<std::uint8_t>& Picture::pixels() const {
    Restore();
    return _pixels;
}

std::vector<std::uint8_t>& Picture::pixels() {
    // The caller may write: what was read again would no longer be these pixels.
    Restore();
    // The revision stays as it is, so a caller that writes to a picture already drawn must call
    // MarkChanged afterwards.
    _reread = nullptr;
    return _pixels;
}

bool Picture::ReleasePixels() {
    // Without a reread function the pixels are the only copy and stay. A second call on a released
    // picture returns true again.
    if (!_reread || _released) {
        return _released;
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(_pixels);
    _released = true;
    return true;
}

// Const, because reading may trigger it; the pixels and the flag are mutable for that. The reread
// function is kept, so the picture can be released again.
void Picture::Restore() const {
    if (!_released) {
        return;
    }
    _released = false;
    _pixels = _reread();
    const std::size_t expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    if (_pixels.size() != expected) {
        // Drawn as nothing rather than read past the end.
        Log::Error("Cannot read the pixels of a " + std::to_string(_width) + "x" + std::to_string(_height) +
                   " picture again; it is drawn transparent");
        _pixels.assign(expected, 0);
    }
}

Color Picture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color::clear();
    }
    Restore();
    // Rows are stored from the top while y counts from the bottom, so y is flipped: in a 10x4
    // picture, (2, 0) is in row 3, at byte (3 * 10 + 2) * 4 = 128.
    const std::size_t at = (static_cast<std::size_t>(_height - 1 - y) * _width + x) * 4;
    const auto channel = [&](std::size_t index) { return static_cast<float>(_pixels[at + index]) / 255.0f; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// Points outside the picture are ignored. As with the writable pixels(), the revision is not
// raised here.
void Picture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    Restore();
    _reread = nullptr;
    const std::size_t at = (static_cast<std::size_t>(_height - 1 - y) * _width + x) * 4;
    _pixels[at] = ToByte(color.r);
    _pixels[at + 1] = ToByte(color.g);
    _pixels[at + 2] = ToByte(color.b);
    _pixels[at + 3] = ToByte(color.a);
}

std::optional<std::string> Picture::EncodePng() const {
    sdl::EnsurePictureCodecs();
    SDL_Surface* surface = sdl::SurfaceView(*this);
    std::string out;
    // The final 1 makes the encoder close the writer. With no surface the writer is never made, so
    // there is nothing to close.
    const int result = surface != nullptr ? IMG_SavePNG_RW(surface, StringWriter(out), 1) : -1;
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error(std::string("Cannot encode a PNG picture: ") + IMG_GetError());
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Picture::EncodeJpeg(int quality) const {
    sdl::EnsurePictureCodecs();
    SDL_Surface* surface = sdl::SurfaceView(*this);
    std::string out;
    // Quality is held to 1 to 100, so 0 encodes at 1.
    const int result =
        surface != nullptr ? IMG_SaveJPG_RW(surface, StringWriter(out), 1, std::clamp(quality, 1, 100)) : -1;
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error(std::string("Cannot encode a JPEG picture: ") + IMG_GetError());
        return std::nullopt;
    }
    return out;
}

// Any extension but .jpg and .jpeg, in either case, gives a PNG, and so does none. When encoding
// fails nothing is written, so a file already at the path stays.
bool Picture::Save(const std::filesystem::path& path) const {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    const auto bytes = jpeg ? EncodeJpeg() : EncodePng();
    return bytes && WriteFileWhole(path, *bytes);
}

} // namespace platform
