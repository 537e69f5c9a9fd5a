#pragma once

#include "platform/drawing/Picture.h"
#include "platform/drawing/Renderer.h"
#include "platform/math/Color.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

/// A line (or lines) of text in the world, in the game's font: fontSize pixels high when
/// pixelsPerUnit pixels make a unit, placed by its pivot like a sprite, tinted by its colour.
class TextLabel : public Renderer {
public:
    std::string text;
    int fontSize = 48;
    float pixelsPerUnit = 100.0f;
    Color color;
    glm::vec2 pivot{0.5f, 0.5f};

    TextLabel() = default;
    TextLabel(const TextLabel& other)
        : Renderer(other), text(other.text), fontSize(other.fontSize), pixelsPerUnit(other.pixelsPerUnit),
          color(other.color), pivot(other.pivot) {}

    void Emit(DrawBatch& batch, const Camera& camera) const override;
    /// The text's size in world units.
    glm::vec2 size() const;

private:
    const std::shared_ptr<Picture>& Rendered() const;

    mutable std::shared_ptr<Picture> _rendered;
    mutable std::string _renderedText;
    mutable int _renderedSize = 0;
};

} // namespace platform
