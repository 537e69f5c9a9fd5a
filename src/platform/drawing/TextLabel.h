#pragma once

#include "platform/drawing/Renderer.h"
#include "platform/drawing/text/TextLayout.h"
#include "platform/drawing/text/TextQuads.h"
#include "platform/math/Color.h"
#include "platform/object/RunState.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

/// Text in the world, in the game's fonts: fontSize pixels high when pixelsPerUnit pixels make a
/// unit, placed by its pivot like a sprite, tinted by its colour; lines wrap at `width` units
/// (0: only at line ends) and sit by `alignment`. The glyphs are laid out and drawn at the size
/// they take on screen, from the glyph atlas, so they stay sharp at any zoom.
class TextLabel : public Renderer {
public:
    std::string text;
    int fontSize = 48;
    float pixelsPerUnit = 100.0f;
    Color color;
    glm::vec2 pivot{0.5f, 0.5f};
    float width = 0.0f;
    text::TextAlignment alignment = text::TextAlignment::Center;

    TextLabel() = default;
    TextLabel(const TextLabel& other) = default;

    void Emit(DrawBatch& batch, const CameraView& view) const override;
    /// The text's size in world units.
    glm::vec2 size() const;
    /// The layout as last drawn (at the size it took on screen).
    const text::TextLayout& drawnLayout() const {
        return _run->drawnAtFontSize ? _run->atFontSize.layout : _run->drawn.layout;
    }

private:
    struct Laid {
        std::string text;
        int pixelSize = 0;
        float maxWidth = 0.0f;
        text::TextAlignment alignment = text::TextAlignment::Start;
        text::TextLayout layout;
        text::TextQuads quads;
    };
    struct Run {
        Laid atFontSize;
        Laid drawn;
        bool drawnAtFontSize = true;
    };
    const text::TextLayout& LaidOut(Laid& laid, int pixelSize) const;

    mutable RunState<Run> _run;
};

} // namespace platform
