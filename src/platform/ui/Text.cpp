/*
 * Turns a label's text into positioned glyph quads, laying it out again only when one of its
 * inputs has changed. Populate, the size queries and the link queries go through LaidOut, which
 * compares a key of all inputs with the cached one and calls Build on a difference. Build parses
 * tags into runs, lays them out in pixels and converts the block to the rectangle's units. Layout
 * pixels count downwards from the block's top, while rectangle units count upwards, so each
 * vertical position is subtracted from the origin after dividing by pixels per unit.
 */
#include "platform/ui/Text.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextParser.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Rounds to whole pixels and keeps the result in 1..512: size 32 at 1.5 pixels per unit gives 48,
// and size 0 gives 1.
int PixelSize(float size, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), 1, 512);
}

} // namespace

// No cache is cleared here: the text is part of LayoutKey, so the next LaidOut finds a difference
// and builds again.
void Text::SetText(const std::string& value) {
    if (value != text) {
        text = value;
    }
}

Text::Layout& Text::LaidOut(Layout& cache, float pixelsPerUnit, const Rect& rect) const {
    LayoutKey key{text, fontSize, richText, alignment, horizontalOverflow, lineSpacing, pixelsPerUnit, rect};
    // A cache never filled has no key, which differs from any key, so the first call builds too.
    if (cache.key != key) {
        // The key must be stored before Build, which reads the scale and rectangle through it.
        cache.key = std::move(key);
        Build(cache);
    }
    return cache;
}

void Text::Build(Layout& layout) const {
    ParsedText parsed;
    if (richText) {
        parsed = ParseRichText(text, static_cast<float>(fontSize));
    }
    // Plain text takes this path as well, as one run of the whole string. Rich text that yields no
    // runs gets an empty string instead, so that bare tags are not drawn as text.
    if (parsed.runs.empty()) {
        // Empty text still takes a line's height.
        parsed.runs.push_back(
            {richText ? std::string() : text, false, false, std::nullopt, static_cast<float>(fontSize), -1});
    }
    // The floor keeps the divisions below finite when the scale is zero.
    const float ppu = std::max(layout.key->pixelsPerUnit, 1e-4f);
    layout.runs.clear();
    for (TextRun& run : parsed.runs) {
        layout.runs.push_back(
            {std::move(run.text), PixelSize(run.size, ppu), run.bold, run.italic, run.color, run.link});
    }
    layout.links = std::move(parsed.links);
    const Rect& r = layout.key->rect;
    // Anchors are numbered row * 3 + column: LowerCenter is 7, so row 2 and column 1.
    const int row = static_cast<int>(alignment) / 3;
    int column = static_cast<int>(alignment) % 3;
    text::LayoutOptions options;
    // The width is in pixels, like the glyphs; 0 means no wrapping, which a rectangle without
    // width also gets.
    options.maxWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap && r.width > 0.0f ? r.width * ppu : 0.0f;
    // Left to the default, each paragraph starts on the side its reading does.
    options.alignment = alignment == TextAnchor::UpperLeft ? text::TextAlignment::Start
                        : column == 0                      ? text::TextAlignment::Left
                        : column == 1                      ? text::TextAlignment::Center
                                                           : text::TextAlignment::Right;
    options.lineSpacing = lineSpacing;
    layout.text = text::LayoutText(layout.runs, options);
    // Quads belong to the former glyphs; emptying them makes Populate ask for new ones.
    layout.quads = {};
    // A right-to-left text left at the default stands at the rectangle's right, as its reader expects.
    if (alignment == TextAnchor::UpperLeft && layout.text.rightToLeft) {
        column = 2;
    }
    const glm::vec2 size = layout.text.size / ppu;
    layout.extent = size;
    float x = r.x;
    // Text wider than the rectangle sticks out equally on both sides: width 100 and text 140 start
    // it 20 units left of the edge.
    if (column == 1) {
        x = r.x + (r.width - size.x) * 0.5f;
    } else if (column == 2) {
        x = r.x + r.width - size.x;
    }
    float top = r.y + r.height;
    // With height 100 and a block 40 high, the top is at 70 above the rectangle's bottom and the
    // block fills 30 to 70.
    if (row == 1) {
        top = r.y + r.height * 0.5f + size.y * 0.5f;
    } else if (row == 2) {
        top = r.y + size.y;
    }
    layout.origin = {x, top};
    layout.linkAreas.clear();
    // A link broken over two lines has a span on each, so it gets several areas with the same
    // index.
    for (const text::RunSpan& span : layout.text.spans) {
        const int link = layout.runs[static_cast<std::size_t>(span.run)].link;
        if (link < 0) {
            continue;
        }
        const text::TextLine& line = layout.text.lines[span.line];
        // The area's y is its lower edge. With top 70, scale 2 and a line from 0 to 20 pixels, it
        // starts at 60 and is 10 high.
        layout.linkAreas.push_back({{x + span.left / ppu, top - line.bottom / ppu,
                                     (span.right - span.left) / ppu, (line.bottom - line.top) / ppu},
                                    link});
    }
}

void Text::Populate(GraphicMesh& mesh, const GraphicContext& context) const {
    Layout& layout = LaidOut(*_drawn, context.pixelsPerUnit, rectTransform().rect());
    if (layout.text.glyphs.empty()) {
        return;
    }
    // Quads can go out of date while the layout still holds, so they are renewed without laying
    // out the text again.
    if (layout.quads.picture == nullptr || !text::IsCurrent(layout.quads)) {
        layout.quads = text::QuadsFor(layout.text);
    }
    // Nothing is drawn this time; the next call tries again because the picture is still null.
    if (layout.quads.picture == nullptr) {
        return;
    }
    const float ppu = std::max(context.pixelsPerUnit, 1e-4f);
    const float pixel = 1.0f / ppu;
    DrawBatch& batch = mesh.For(layout.quads.picture);
    if (layout.quads.ownPicture) {
        // Glyphs too many for the atlas come as one picture, in the label's colour.
        const glm::vec2 size = layout.text.size / ppu;
        const glm::vec2 at = layout.origin;
        batch.AddQuad({{at.x, at.y - size.y, 0.0f}, color, {0.0f, 1.0f}},
                      {{at.x + size.x, at.y - size.y, 0.0f}, color, {1.0f, 1.0f}},
                      {{at.x + size.x, at.y, 0.0f}, color, {1.0f, 0.0f}},
                      {{at.x, at.y, 0.0f}, color, {0.0f, 0.0f}});
        return;
    }
    for (const text::GlyphQuad& quad : layout.quads.quads) {
        const text::PositionedGlyph& glyph = layout.text.glyphs[quad.glyph];
        const text::StyledRun& run = layout.runs[static_cast<std::size_t>(glyph.run)];
        // A colour tag replaces the label's colour but is multiplied by its alpha, so fading the
        // label fades tagged text too: 0.5 and 0.5 give 0.25.
        const Color tone =
            run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * color.a} : color;
        const float left = layout.origin.x + quad.topLeft.x / ppu;
        const float top = layout.origin.y - quad.topLeft.y / ppu;
        const float bottom = top - quad.size.y / ppu;
        const float width = quad.size.x / ppu;
        // Leaning about the baseline and thickened in the drawing, so any face will do.
        const float baseline = layout.origin.y - glyph.origin.y / ppu;
        // Each edge shifts by a fifth of its height over the baseline: 10 units above moves 2
        // right, 3 below moves 0.6 left.
        const float lean = run.italic ? 0.2f : 0.0f;
        const int strokes = run.bold ? 2 : 1;
        // Bold draws the glyph a second time, shifted by a twentieth of its size but at least one
        // pixel. At scale 2, 60 pixels give 1.5 units, and 10 pixels give the minimum of 0.5.
        const float thickness = std::max(pixel, static_cast<float>(glyph.pixelSize) / 20.0f / ppu);
        for (int stroke = 0; stroke < strokes; ++stroke) {
            const float x = left + static_cast<float>(stroke) * thickness;
            const float low = x + (bottom - baseline) * lean;
            const float high = x + (top - baseline) * lean;
            batch.AddQuad({{low, bottom, 0.0f}, tone, {quad.uvMin.x, quad.uvMax.y}},
                          {{low + width, bottom, 0.0f}, tone, {quad.uvMax.x, quad.uvMax.y}},
                          {{high + width, top, 0.0f}, tone, {quad.uvMax.x, quad.uvMin.y}},
                          {{high, top, 0.0f}, tone, {quad.uvMin.x, quad.uvMin.y}});
        }
    }
}

// The empty rectangle turns wrapping off and keeps the key the same when the label is moved or
// resized.
float Text::preferredWidth() const {
    return LaidOut(*_measuredWide, 1.0f, Rect{}).extent.x;
}

float Text::preferredHeight() const {
    return LaidOut(*_measured, 1.0f, rectTransform().rect()).extent.y;
}

// Links are answered from the drawn layout even if a field has changed since, so a tap matches
// what was last drawn.
const Text::Layout& Text::LinksLaidOut() const {
    return _drawn->key ? *_drawn : LaidOut(*_measured, 1.0f, rectTransform().rect());
}

// The point is brought into the rectangle's units, in which the link areas are kept. Without a
// canvas, or when the conversion fails, no link is found.
int Text::FindIntersectingLink(const glm::vec2& screenPoint) const {
    const Canvas* owner = canvas();
    glm::vec2 local;
    if (owner == nullptr || !owner->ScreenToLocal(rectTransform(), screenPoint, local)) {
        return -1;
    }
    for (const LinkArea& area : LinksLaidOut().linkAreas) {
        if (area.area.Contains(local)) {
            return area.link;
        }
    }
    return -1;
}

// Accepts the -1 of FindIntersectingLink, so its result can be passed on unchecked.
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

// The settings are registered but not the three layout caches, which can be rebuilt from them.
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
