#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/Renderer.h"
#include "platform/math/Color.h"
#include "platform/object/RunState.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

/// A line (or lines) of text in the world, in the game's font: fontSize pixels high when
/// pixelsPerUnit pixels make a unit, placed by its pivot like a sprite, tinted by its colour.
/// The letters are drawn at the size they take on screen, so they stay sharp at any zoom.
class TextLabel : public Renderer {
public:
    std::string text;
    int fontSize = 48;
    float pixelsPerUnit = 100.0f;
    Color color;
    glm::vec2 pivot{0.5f, 0.5f};

    void Emit(DrawBatch& batch, const CameraView& view) const override;
    /// The text's size in world units.
    glm::vec2 size() const;

private:
    struct Rendering {
        std::shared_ptr<Picture> picture;
        std::string text;
        int pixelSize = 0;
    };
    const std::shared_ptr<Picture>& Rendered(Rendering& rendering, int pixelSize) const;

    struct Renderings {
        /// At fontSize, for the size in world units.
        Rendering layout;
        /// The letters as last drawn.
        Rendering drawn;
    };
    mutable RunState<Renderings> _run;
};

} // namespace platform
