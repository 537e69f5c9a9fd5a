#pragma once

#include "platform/math/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A stretch of text in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    /// In pixels of the label's own size.
    float size = 0.0f;
    /// The link it belongs to (an index into the parse's links), or -1.
    int link = -1;
};

struct ParsedText {
    std::vector<TextRun> runs;
    /// Each link's id, in the order the links open.
    std::vector<std::string> links;
};

/// Splits text on its tags: <b>, <i>, <color=#rrggbb[aa] or a name>, <size=N or N%>, <link="id">,
/// each closed by its </...>. A tag it does not know, or one that is malformed, stays as text.
ParsedText ParseRichText(const std::string& text, float baseSize);

} // namespace platform
