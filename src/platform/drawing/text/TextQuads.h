#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace platform::text {

/// One glyph's rectangle in a laid-out block (pixels from its top left, y down) and where its
/// pixels are in the atlas picture (0 to 1, v down).
struct GlyphQuad {
    glm::vec2 topLeft{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    /// The layout's glyph it draws.
    std::size_t glyph = 0;
};

/// A layout ready to draw: a quad per visible glyph, all over one atlas picture.
struct TextQuads {
    std::shared_ptr<Picture> picture;
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};
    /// The atlas generation the quads belong to; quads of an older one must be made again.
    std::uint64_t generation = 0;
    /// Glyphs too big to share one atlas picture are drawn into a picture of the block's own,
    /// under a single quad, which stays current.
    bool ownPicture = false;
};

/// Rasterises into the glyph atlas whatever glyph of the layout it lacks, and places the quads.
TextQuads QuadsFor(const TextLayout& layout);
/// Whether quads made earlier still point at the atlas's present picture.
bool IsCurrent(const TextQuads& quads);

/// The layout drawn into a picture of its own size: white, the coverage in alpha.
std::shared_ptr<Picture> RenderPicture(const TextLayout& layout);

} // namespace platform::text
