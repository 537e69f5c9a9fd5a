#pragma once

#include "platform/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

/// Where the lines of a block sit across it: Start is the side a line's reading begins on (the
/// left of a left-to-right paragraph, the right of a right-to-left one); Left and Right are the
/// same side for every line, whatever it reads.
enum class TextAlignment { Start, Center, End, Left, Right };

/// A stretch of text in one style. Bold and italic are drawn from the regular face (thickened and
/// leaning), so the layout measures them as regular; colour and link ride along for the drawing.
struct StyledRun {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    /// The link it belongs to (the caller's index), or -1.
    int link = -1;
};

struct LayoutOptions {
    /// Pixels; 0 for no limit.
    float maxWidth = 0.0f;
    TextAlignment alignment = TextAlignment::Start;
    /// The step from one baseline to the next, in lines.
    float lineSpacing = 1.0f;
    /// Helps the shaper pick forms ("ja", "zh-Hant"); empty for the device's language.
    std::string_view language;
    /// Off, every stretch is shaped whole, as the words kept from earlier layouts must give.
    bool reuseShapedWords = true;
};

/// One glyph of a laid-out text: which face draws it at which size, its pen position on the
/// baseline in pixels from the block's top left (y down), the byte of the text it comes from
/// (runs counted one after another), and its run.
struct PositionedGlyph {
    int face = 0;
    std::uint32_t glyph = 0;
    glm::vec2 origin{0.0f};
    std::uint32_t cluster = 0;
    int pixelSize = 0;
    int run = 0;
};

/// A line of a block, in pixels from its top (y down).
struct TextLine {
    /// The byte at which it begins.
    std::size_t start = 0;
    float top = 0.0f;
    float baseline = 0.0f;
    float bottom = 0.0f;
};

/// Where one run stands on one line, from left to right in pixels; a run the bidirectional order
/// splits has a span for each piece.
struct RunSpan {
    int run = 0;
    std::size_t line = 0;
    float left = 0.0f;
    float right = 0.0f;
};

/// A text shaped and broken into lines: the glyphs of every line in the order they are drawn,
/// left to right.
struct TextLayout {
    std::vector<PositionedGlyph> glyphs;
    /// The block's size in pixels: its widest line, and its lines' height.
    glm::vec2 size{0.0f};
    std::vector<TextLine> lines;
    std::vector<RunSpan> spans;
    /// The first paragraph reads right to left.
    bool rightToLeft = false;
};

/// Lays styled runs out as one text: one paragraph per '\n'; each paragraph's direction from its
/// first strong letter, the bidirectional levels by FriBidi, and stretches of one run, face,
/// script and level shaped by HarfBuzz over the font chain (each character in the first face that
/// draws it), then put in visual order; lines broken where libunibreak allows, never inside a
/// shaped cluster, when a width is set. Sizes mix on a line's shared baseline.
TextLayout LayoutText(const std::vector<StyledRun>& runs, const LayoutOptions& options = {});

/// The same for text in one style.
TextLayout LayoutText(std::string_view text, int pixelSize, float maxWidth = 0.0f,
                      TextAlignment alignment = TextAlignment::Start, std::string_view language = {});

} // namespace platform::text
