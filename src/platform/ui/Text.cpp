#include "platform/ui/Text.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/text/BidiRuns.h"
#include "platform/drawing/text/TextLayout.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

struct Token {
    std::string text;
    const TextRun* run;
    bool space = false;
    bool newline = false;
};

std::vector<Token> Tokens(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            const char c = run.text[i];
            if (c == '\n') {
                tokens.push_back({"", &run, false, true});
                ++i;
                continue;
            }
            const bool space = c == ' ';
            std::size_t end = i;
            while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == space) {
                ++end;
            }
            if (space) {
                tokens.push_back({run.text.substr(i, end - i), &run, true, false});
                i = end;
                continue;
            }
            // A word may itself hold places a line can break (between ideographs, after a hyphen).
            std::size_t from = i;
            for (std::size_t at :
                 text::LineBreakOpportunities(std::string_view(run.text).substr(i, end - i))) {
                tokens.push_back({run.text.substr(from, i + at - from), &run, false, false});
                from = i + at;
            }
            tokens.push_back({run.text.substr(from, end - from), &run, false, false});
            i = end;
        }
    }
    return tokens;
}

int PixelSize(const TextRun& run, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(run.size * pixelsPerUnit)), 1, 512);
}

/// Text in one style on one line, measured by drawing it.
struct Segment {
    std::string text;
    const TextRun* run;
    float width;
    float height;
    std::shared_ptr<Picture> picture;
};

/// The segments of a line in the order a reader sees them: split where the line's bidirectional
/// runs change, the right-to-left ones reversed, each piece drawn in its own direction. False,
/// leaving the line as it is, when it reads left to right throughout.
template <class Measure>
bool InVisualOrder(std::vector<Segment>& line, bool rightToLeft, const Measure& measure) {
    std::string joined;
    std::vector<std::size_t> starts;
    for (const Segment& segment : line) {
        starts.push_back(joined.size());
        joined += segment.text;
    }
    const std::vector<text::BidiRun> runs = text::VisualRuns(joined, rightToLeft);
    if (runs.size() == 1 && !runs.front().rightToLeft()) {
        return false;
    }
    std::vector<Segment> visual;
    for (const text::BidiRun& run : runs) {
        std::vector<std::size_t> covered;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (starts[i] < run.end && run.begin < starts[i] + line[i].text.size()) {
                covered.push_back(i);
            }
        }
        if (run.rightToLeft()) {
            std::reverse(covered.begin(), covered.end());
        }
        for (const std::size_t i : covered) {
            const std::size_t from = std::max(starts[i], run.begin);
            const std::size_t to = std::min(starts[i] + line[i].text.size(), run.end);
            const std::string part = joined.substr(from, to - from);
            const std::string drawn = run.rightToLeft() ? text::RightToLeftForm(part) : part;
            if (drawn == line[i].text) {
                visual.push_back(line[i]);
                continue;
            }
            Segment piece = line[i];
            piece.text = part;
            auto [picture, size] = measure(drawn, *piece.run);
            piece.picture = picture;
            piece.width = size.x;
            piece.height = size.y;
            visual.push_back(piece);
        }
    }
    line = std::move(visual);
    return true;
}

bool SameStyle(const TextRun& a, const TextRun& b) {
    auto same = [](const std::optional<Color>& x, const std::optional<Color>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->r == y->r && x->g == y->g && x->b == y->b && x->a == y->a));
    };
    return a.bold == b.bold && a.italic == b.italic && a.size == b.size && a.link == b.link &&
           same(a.color, b.color);
}

} // namespace

void Text::SetText(const std::string& value) {
    if (value != text) {
        text = value;
    }
}

const Text::Layout& Text::LaidOut(Layout& cache, float pixelsPerUnit, const Rect& rect) const {
    LayoutKey key{text, fontSize, richText, alignment, horizontalOverflow, lineSpacing, pixelsPerUnit, rect};
    if (cache.key != key) {
        cache.key = std::move(key);
        Build(cache);
    }
    return cache;
}

void Text::Build(Layout& layout) const {
    layout.pieces.clear();
    layout.links.clear();
    layout.extent = glm::vec2(0.0f);
    ParsedText parsed;
    if (richText) {
        parsed = ParseRichText(text, static_cast<float>(fontSize));
    } else if (!text.empty()) {
        parsed.runs.push_back({text, false, false, std::nullopt, static_cast<float>(fontSize), -1});
    }
    layout.links = parsed.links;
    const float ppu = std::max(layout.key->pixelsPerUnit, 1e-4f);
    const float limit = horizontalOverflow == HorizontalWrapMode::Wrap && layout.key->rect.width > 0.0f
                            ? layout.key->rect.width
                            : std::numeric_limits<float>::infinity();
    const int row = static_cast<int>(alignment) / 3;
    // Left to the default, a right-to-left paragraph starts on the right, as its reader expects.
    std::string plain;
    for (const TextRun& run : parsed.runs) {
        plain += run.text;
    }
    const bool startsRight = alignment == TextAnchor::UpperLeft && text::ReadsRightToLeft(plain);
    const int column = startsRight ? 2 : static_cast<int>(alignment) % 3;
    const Rect& r = layout.key->rect;
    if (parsed.runs.size() == 1 && !parsed.runs[0].bold && !parsed.runs[0].italic && !parsed.runs[0].color &&
        parsed.runs[0].link < 0 && lineSpacing == 1.0f) {
        // Text in one style is laid out whole by the font, which shapes and wraps every script.
        const TextRun& run = parsed.runs[0];
        const text::TextAlignment across = column == 0 || startsRight ? text::TextAlignment::Start
                                           : column == 1              ? text::TextAlignment::Center
                                                                      : text::TextAlignment::End;
        const float maxWidth = std::isinf(limit) ? 0.0f : limit * ppu;
        Piece piece;
        piece.picture = DrawTextRun(run.text, PixelSize(run, ppu), maxWidth, across);
        const glm::vec2 size = piece.picture != nullptr
                                   ? glm::vec2(static_cast<float>(piece.picture->width()),
                                               static_cast<float>(piece.picture->height())) /
                                         ppu
                                   : glm::vec2(0.0f);
        float x = r.x;
        if (column == 1) {
            x = r.x + (r.width - size.x) * 0.5f;
        } else if (column == 2) {
            x = r.x + r.width - size.x;
        }
        float top = r.y + r.height;
        if (row == 1) {
            top = r.y + r.height * 0.5f + size.y * 0.5f;
        } else if (row == 2) {
            top = r.y + size.y;
        }
        piece.area = {x, top - size.y, size.x, size.y};
        layout.extent = size;
        layout.pieces.push_back(piece);
        return;
    }

    // Lines of pieces; each piece is text in one style, measured by drawing it.
    std::vector<std::vector<Segment>> lines(1);
    std::vector<float> widths(1, 0.0f);
    // Which paragraph each line belongs to: its first strong letter sets every line's direction.
    std::vector<bool> paragraphsReadRight;
    for (std::size_t from = 0; from <= plain.size();) {
        const std::size_t end = std::min(plain.find('\n', from), plain.size());
        paragraphsReadRight.push_back(
            text::ReadsRightToLeft(std::string_view(plain).substr(from, end - from)));
        from = end + 1;
    }
    std::vector<std::size_t> paragraphOf(1, 0);
    auto measure = [&](const std::string& piece, const TextRun& run) {
        auto picture = DrawTextRun(piece, PixelSize(run, ppu));
        const glm::vec2 size =
            picture != nullptr
                ? glm::vec2(static_cast<float>(picture->width()), static_cast<float>(picture->height())) / ppu
                : glm::vec2(0.0f, run.size);
        return std::make_pair(picture, size);
    };
    for (const Token& token : Tokens(parsed.runs)) {
        if (token.newline) {
            lines.emplace_back();
            widths.push_back(0.0f);
            paragraphOf.push_back(paragraphOf.back() + 1);
            continue;
        }
        if (token.space && lines.back().empty() && lines.size() > 1) {
            continue;
        }
        auto [picture, size] = measure(token.text, *token.run);
        if (!token.space && !lines.back().empty() && widths.back() + size.x > limit) {
            // A space that ended the line goes with it.
            while (!lines.back().empty() && lines.back().back().run != nullptr &&
                   lines.back().back().text.find_first_not_of(' ') == std::string::npos) {
                widths.back() -= lines.back().back().width;
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0.0f);
            paragraphOf.push_back(paragraphOf.back());
        }
        std::vector<Segment>& line = lines.back();
        if (!line.empty() && SameStyle(*line.back().run, *token.run)) {
            // One picture per styled stretch of a line: drawn again whole, so kerning holds.
            Segment& last = line.back();
            widths.back() -= last.width;
            last.text += token.text;
            auto [joined, joinedSize] = measure(last.text, *last.run);
            last.picture = joined;
            last.width = joinedSize.x;
            last.height = std::max(last.height, joinedSize.y);
            widths.back() += last.width;
        } else {
            line.push_back({token.text, token.run, size.x, size.y, picture});
            widths.back() += size.x;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t paragraph = std::min(paragraphOf[i], paragraphsReadRight.size() - 1);
        if (!lines[i].empty() && InVisualOrder(lines[i], paragraphsReadRight[paragraph], measure)) {
            // Pieces drawn apart may differ a little from the whole.
            widths[i] = 0.0f;
            for (const Segment& segment : lines[i]) {
                widths[i] += segment.width;
            }
        }
    }
    std::vector<float> heights;
    float total = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float height = static_cast<float>(fontSize) * 1.2f;
        if (!lines[i].empty()) {
            height = 0.0f;
            for (const Segment& segment : lines[i]) {
                height = std::max(height, segment.height);
            }
        }
        heights.push_back(height);
        total += height * (i + 1 < lines.size() ? lineSpacing : 1.0f);
        layout.extent.x = std::max(layout.extent.x, widths[i]);
    }
    layout.extent.y = total;
    float top = r.y + r.height;
    if (row == 1) {
        top = r.y + r.height * 0.5f + total * 0.5f;
    } else if (row == 2) {
        top = r.y + total;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = r.x;
        if (column == 1) {
            x = r.x + (r.width - widths[i]) * 0.5f;
        } else if (column == 2) {
            x = r.x + r.width - widths[i];
        }
        for (const Segment& segment : lines[i]) {
            Piece piece;
            piece.picture = segment.picture;
            // Runs of one line share the bottom of the tallest, so sizes mix on one baseline.
            piece.area = {x, top - heights[i], segment.width, segment.height};
            piece.hasColor = segment.run->color.has_value();
            piece.color = segment.run->color.value_or(Color::white());
            piece.bold = segment.run->bold;
            piece.italic = segment.run->italic;
            piece.link = segment.run->link;
            layout.pieces.push_back(piece);
            x += segment.width;
        }
        top -= heights[i] * lineSpacing;
    }
}

void Text::Populate(GraphicMesh& mesh, const GraphicContext& context) const {
    const Layout& layout = LaidOut(*_drawn, context.pixelsPerUnit, rectTransform().rect());
    const float pixel = 1.0f / std::max(context.pixelsPerUnit, 1e-4f);
    for (const Piece& piece : layout.pieces) {
        if (piece.picture == nullptr) {
            continue;
        }
        const Color tone = piece.hasColor
                               ? Color{piece.color.r, piece.color.g, piece.color.b, piece.color.a * color.a}
                               : color;
        const Rect& a = piece.area;
        // Leaning and thickened in the drawing, so any face will do.
        const float lean = piece.italic ? a.height * 0.2f : 0.0f;
        const int strokes = piece.bold ? 2 : 1;
        const float thickness = std::max(pixel, a.height / 24.0f);
        DrawBatch& batch = mesh.For(piece.picture);
        for (int stroke = 0; stroke < strokes; ++stroke) {
            const float x = a.x + static_cast<float>(stroke) * thickness;
            batch.AddQuad({{x, a.y, 0.0f}, tone, {0.0f, 1.0f}},
                          {{x + a.width, a.y, 0.0f}, tone, {1.0f, 1.0f}},
                          {{x + a.width + lean, a.y + a.height, 0.0f}, tone, {1.0f, 0.0f}},
                          {{x + lean, a.y + a.height, 0.0f}, tone, {0.0f, 0.0f}});
        }
    }
}

float Text::preferredWidth() const {
    return LaidOut(*_measuredWide, 1.0f, Rect{}).extent.x;
}

float Text::preferredHeight() const {
    return LaidOut(*_measured, 1.0f, rectTransform().rect()).extent.y;
}

const Text::Layout& Text::LinksLaidOut() const {
    return _drawn->key ? *_drawn : LaidOut(*_measured, 1.0f, rectTransform().rect());
}

int Text::FindIntersectingLink(const glm::vec2& screenPoint) const {
    const Canvas* owner = canvas();
    glm::vec2 local;
    if (owner == nullptr || !owner->ScreenToLocal(rectTransform(), screenPoint, local)) {
        return -1;
    }
    const Layout& used = LinksLaidOut();
    for (const Piece& piece : used.pieces) {
        if (piece.link >= 0 && piece.area.Contains(local)) {
            return piece.link;
        }
    }
    return -1;
}

std::string Text::linkId(int index) const {
    const Layout& used = LinksLaidOut();
    return index >= 0 && index < static_cast<int>(used.links.size())
               ? used.links[static_cast<std::size_t>(index)]
               : std::string();
}

int Text::linkCount() const {
    const Layout& used = LinksLaidOut();
    return static_cast<int>(used.links.size());
}

} // namespace platform

namespace platform {

void RegisterTextTypes() {
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
    RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", HorizontalWrapMode::Wrap},
                                                            {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterClass<Text, Graphic>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Operation("SetText", &Text::SetText);
    RegisterClass<RichTextLabel, Text>("RichTextLabel");
}

} // namespace platform
