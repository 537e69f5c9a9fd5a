#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace platform::text {

/// Where the lines of a block sit across it: Start is the side a line's reading begins on (the
/// left of a left-to-right paragraph, the right of a right-to-left one).
enum class TextAlignment { Start, Center, End };

/// One glyph of a laid-out text: which face draws it, its pen position on the baseline in
/// pixels from the block's top left (y down), and the byte of the text it comes from.
struct PositionedGlyph {
    int face = 0;
    std::uint32_t glyph = 0;
    glm::vec2 origin{0.0f};
    std::uint32_t cluster = 0;
};

/// A text shaped and broken into lines at one size: the glyphs of every line in the order they
/// are drawn, left to right.
struct TextLayout {
    int pixelSize = 0;
    std::vector<PositionedGlyph> glyphs;
    /// The block's size in pixels: its widest line, and its lines' height.
    glm::vec2 size{0.0f};
    /// The byte at which each line begins.
    std::vector<std::size_t> lineStarts;
    /// The first paragraph reads right to left.
    bool rightToLeft = false;
};

/// Lays text out: one paragraph per '\n'; bidirectional order, script runs and shaping by
/// libraqm over the font chain, each character in the first face that draws it; lines broken
/// where libunibreak allows, never inside a shaped cluster, when `maxWidth` (pixels, 0 for no
/// limit) is passed. The language tag helps the shaper pick forms ("ja", "zh-Hant").
TextLayout LayoutText(std::string_view text, int pixelSize, float maxWidth = 0.0f,
                      TextAlignment alignment = TextAlignment::Start, std::string_view language = {});

/// Whether the text's first paragraph reads right to left (its first strong letter decides).
bool ReadsRightToLeft(std::string_view text);

/// The bytes at which a line may begin inside the text, by the script's own rules (between
/// ideographs, never before a closing mark, never inside a word or a cluster), in order.
std::vector<std::size_t> LineBreakOpportunities(std::string_view text, std::string_view language = {});

} // namespace platform::text
