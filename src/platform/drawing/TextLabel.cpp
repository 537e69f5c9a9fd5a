/*
 * Lays text out at the pixel size it takes on screen, then scales the glyph quads so the block
 * fills the world extent measured at fontSize. size() supplies that extent, Emit projects its
 * height through the camera to choose the glyph size, and LaidOut reuses a layout until its inputs
 * change. These const methods write to the label's mutable run state, which drawnLayout() reads
 * too.
 */
#include "platform/drawing/TextLabel.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/CameraView.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

const text::TextLayout& TextLabel::LaidOut(Laid& laid, int pixelSize) const {
    // The wrap width scales with the glyph size, so lines break at about the same words at any
    // zoom: width 4 at 100 pixels a unit is 400 pixels at fontSize 48 and 800 when drawn at 96.
    const float maxWidth =
        width > 0.0f && fontSize > 0
            ? width * pixelsPerUnit * static_cast<float>(pixelSize) / static_cast<float>(fontSize)
            : 0.0f;
    if (text != laid.text || pixelSize != laid.pixelSize || maxWidth != laid.maxWidth ||
        alignment != laid.alignment) {
        laid.layout = text::LayoutText(text, pixelSize, maxWidth, alignment);
        // Quads made from the old layout must go with it, or Emit could draw them for the new
        // text.
        laid.quads = {};
        laid.text = text;
        laid.pixelSize = pixelSize;
        laid.maxWidth = maxWidth;
        laid.alignment = alignment;
    }
    return laid.layout;
}

glm::vec2 TextLabel::size() const {
    if (pixelsPerUnit <= 0.0f || text.empty()) {
        return glm::vec2(0.0f);
    }
    // The same clamp as in Emit, so both find the same cached entry when the text is drawn at its
    // own size.
    return LaidOut(_run->atFontSize, std::clamp(fontSize, 1, 512)).size / pixelsPerUnit;
}

void TextLabel::Emit(DrawBatch& batch, const CameraView& view) const {
    const glm::vec2 extent = size();
    if (extent.x <= 0.0f || extent.y <= 0.0f) {
        return;
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const glm::vec3 bottom = view.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
    const glm::vec3 top = view.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(0.0f, extent.y, 0.0f, 1.0f)));
    // Screen pixels for each pixel at fontSize: a block of 0.5 units at 100 pixels a unit is 50
    // pixels high, so if it covers 100 on screen the scale is 2 and size 48 is drawn at 96.
    const float scale = glm::length(glm::vec2(top - bottom)) / (extent.y * pixelsPerUnit);
    const int drawnSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 512);

    // Text drawn at its own size (the usual case) is laid out once.
    _run->drawnAtFontSize = drawnSize == std::clamp(fontSize, 1, 512);
    // With a single entry, size() and Emit would overwrite each other's layout on every call while
    // the text is zoomed.
    Laid& drawn = _run->drawnAtFontSize ? _run->atFontSize : _run->drawn;
    const text::TextLayout& layout = LaidOut(drawn, drawnSize);
    // The quads can go out of date while the layout still holds, so they are renewed here without
    // laying out again.
    if (!text::IsCurrent(drawn.quads) || drawn.quads.picture == nullptr) {
        drawn.quads = text::QuadsFor(layout);
    }
    if (drawn.quads.picture == nullptr || layout.size.y <= 0.0f) {
        return;
    }
    // Drawn pixels to units: the block keeps the size it has at fontSize.
    const glm::vec2 unitsPerPixel = extent / layout.size;
    const float left = -pivot.x * extent.x;
    // Layout y runs down from the top of the block while local y runs up, so glyph offsets are
    // subtracted from this edge. With pivot.y 0.5 and a height of 1 it lies at 0.5.
    const float blockTop = (1.0f - pivot.y) * extent.y;
    // The matrix times (x, y, 0, 1), term by term as the product adds them, without the rest.
    const glm::vec3 acrossX(toWorld[0]);
    const glm::vec3 acrossY(toWorld[1]);
    const glm::vec3 origin(toWorld[3]);
    auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{(acrossX * x + acrossY * y) + origin, color, {u, v}};
    };
    batch.picture = drawn.quads.picture;
    for (const text::GlyphQuad& quad : drawn.quads.quads) {
        const float x0 = left + quad.topLeft.x * unitsPerPixel.x;
        const float x1 = x0 + quad.size.x * unitsPerPixel.x;
        const float y0 = blockTop - quad.topLeft.y * unitsPerPixel.y;
        const float y1 = y0 - quad.size.y * unitsPerPixel.y;
        // Corners go round from the lower left, as in SpriteRenderer, with uvMax.y on the lower
        // edge.
        batch.AddQuad(corner(x0, y1, quad.uvMin.x, quad.uvMax.y), corner(x1, y1, quad.uvMax.x, quad.uvMax.y),
                      corner(x1, y0, quad.uvMax.x, quad.uvMin.y), corner(x0, y0, quad.uvMin.x, quad.uvMin.y));
    }
}

void RegisterTextLabelTypes() {
    RegisterEnum<text::TextAlignment>("TextAlignment", {{"Start", text::TextAlignment::Start},
                                                        {"Center", text::TextAlignment::Center},
                                                        {"End", text::TextAlignment::End}});
    // The run state is not registered: it is rebuilt from these fields and the camera.
    RegisterClass<TextLabel, Renderer>("TextLabel")
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("pixelsPerUnit", &TextLabel::pixelsPerUnit)
        .Field("color", &TextLabel::color)
        .Field("pivot", &TextLabel::pivot)
        .Field("width", &TextLabel::width)
        .Field("alignment", &TextLabel::alignment);
}

} // namespace platform
