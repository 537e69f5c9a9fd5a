/*
 * Turns glyphs into pixels and keeps them packed in one square picture, so that a glyph already
 * drawn costs one map lookup. A miss rasterises through the font chain, finds room on a shelf and
 * copies the coverage into the alpha channel. When no room is left the picture doubles or, at its
 * largest, starts again small. The map, cursor, shelf height and picture describe the same packing
 * and must change together.
 */
#include "platform/drawing/text/GlyphAtlas.h"

#include "platform/drawing/text/FontChain.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <utility>

namespace platform::text {
namespace {

// Gives face, size and glyph separate bit ranges: face 1, size 24, glyph 5 make
// 0x0100180000000005. Faces past 255 or sizes past 65535 would wrap onto smaller ones.
std::uint64_t KeyOf(int face, std::uint32_t glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(face & 0xFF) << 56) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 40) | glyph;
}

// One pixel of empty space around each glyph keeps neighbours out of its samples.
constexpr int Gap = 1;

} // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    Reset();
}

namespace {

std::shared_ptr<Picture> BlankAtlas(int size) {
    auto picture = std::make_shared<Picture>(size, size);
    for (std::size_t i = 0; i < picture->pixels().size(); i += 4) {
        std::fill_n(picture->pixels().begin() + static_cast<std::ptrdiff_t>(i), 3, std::uint8_t{255});
    }
    return picture;
}

} // namespace

void GlyphAtlas::Reset() {
    _size = FirstSize;
    _picture = BlankAtlas(_size);
    _slots.clear();
    _cursor = {Gap, Gap};
    _shelfHeight = 0;
    ++_generation;
}

bool GlyphAtlas::Grow() {
    if (_size >= LargestSize) {
        return false;
    }
    const int grown = _size * 2;
    auto picture = BlankAtlas(grown);
    const std::size_t row = static_cast<std::size_t>(_size) * 4;
    for (int y = 0; y < _size; ++y) {
        // A row of the new picture is twice as long, so growing from 256 moves row y from byte
        // 1024y to byte 2048y. Pixel positions stay the same, so the slots and the cursor remain
        // valid.
        std::copy_n(std::as_const(*_picture).pixels().begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    picture->pixels().begin() + static_cast<std::ptrdiff_t>(row * 2 * y));
    }
    _picture = std::move(picture);
    _size = grown;
    ++_generation;
    return true;
}

// Fills shelves from left to right, then downwards. A failure may already have moved the cursor to
// a new shelf, which is where the next try after Grow continues.
bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
    if (size.x + 2 * Gap > _size || size.y + 2 * Gap > _size) {
        return false;
    }
    // In a 256 picture a cursor at 240 cannot take 20 pixels (240 + 20 + 1 = 261), so a new shelf
    // opens below the tallest glyph of this one.
    if (_cursor.x + size.x + Gap > _size) {
        _cursor = {Gap, _cursor.y + _shelfHeight + Gap};
        _shelfHeight = 0;
    }
    if (_cursor.y + size.y + Gap > _size) {
        return false;
    }
    at = _cursor;
    _cursor.x += size.x + Gap;
    _shelfHeight = std::max(_shelfHeight, size.y);
    return true;
}

GlyphBitmap RasteriseGlyph(int face, std::uint32_t glyph, int pixelSize) {
    FontChain& chain = FontChain::Get();
    GlyphBitmap result;
    if (face < 0 || face >= chain.count()) {
        return result;
    }
    chain.SetPixelSize(face, pixelSize);
    FT_Face ftFace = chain.face(face);
    if (ftFace == nullptr || FT_Load_Glyph(ftFace, glyph, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return result;
    }
    const FT_Bitmap& bitmap = ftFace->glyph->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) {
        return result;
    }
    result.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
    result.bearing = {ftFace->glyph->bitmap_left, ftFace->glyph->bitmap_top};
    result.coverage.resize(static_cast<std::size_t>(result.size.x) * static_cast<std::size_t>(result.size.y));
    for (int row = 0; row < result.size.y; ++row) {
        // The pitch is the signed byte step to the next row down; it can exceed the width or be
        // negative.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < result.size.x; ++column) {
            std::uint8_t coverage = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // One bit per pixel, the leftmost highest: column 10 is in byte 1 under mask 0x20.
                coverage = (source[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
            } else {
                coverage = source[column];
            }
            result.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(result.size.x) +
                            static_cast<std::size_t>(column)] = coverage;
        }
    }
    return result;
}

GlyphAtlas::Slot GlyphAtlas::Find(int face, std::uint32_t glyph, int pixelSize) {
    const std::uint64_t key = KeyOf(face, glyph, pixelSize);
    if (const auto found = _slots.find(key); found != _slots.end()) {
        return found->second;
    }
    Slot slot;
    if (face < 0 || face >= FontChain::Get().count()) {
        return slot;
    }
    const GlyphBitmap bitmap = RasteriseGlyph(face, glyph, pixelSize);
    if (bitmap.size.x == 0 || bitmap.size.y == 0) {
        // Kept too, so that a space or a glyph that fails to load is not rasterised again.
        _slots.emplace(key, slot);
        return slot;
    }
    slot.size = bitmap.size;
    slot.bearing = bitmap.bearing;
    while (!Place(slot.size, slot.position)) {
        if (Grow()) {
            continue;
        }
        // Full at the largest: what is drawn next comes from a fresh picture.
        Reset();
        while (!Place(slot.size, slot.position)) {
            if (!Grow()) {
                // Too big even for an empty picture of the largest side. Nothing is stored, but
                // the generation has moved, which is how QuadsFor notices.
                return Slot{};
            }
        }
        break;
    }
    // Taken after the search for room, since Grow and Reset replace the picture.
    auto& pixels = _picture->pixels();
    for (int row = 0; row < slot.size.y; ++row) {
        for (int column = 0; column < slot.size.x; ++column) {
            const std::size_t at =
                (static_cast<std::size_t>(slot.position.y + row) * static_cast<std::size_t>(_size) +
                 static_cast<std::size_t>(slot.position.x + column)) *
                    4 +
                3;
            pixels[at] =
                bitmap.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(slot.size.x) +
                                static_cast<std::size_t>(column)];
        }
    }
    _picture->MarkChanged();
    _slots.emplace(key, slot);
    return slot;
}

} // namespace platform::text
