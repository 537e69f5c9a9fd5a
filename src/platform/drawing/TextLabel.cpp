#include "platform/drawing/TextLabel.h"

#include "platform/drawing/Font.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

const std::shared_ptr<Picture>& TextLabel::Rendered() const {
    if (text != _renderedText || fontSize != _renderedSize) {
        _rendered = Font::Render(text, fontSize);
        _renderedText = text;
        _renderedSize = fontSize;
    }
    return _rendered;
}

glm::vec2 TextLabel::size() const {
    const auto& picture = Rendered();
    if (picture == nullptr || pixelsPerUnit <= 0.0f) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(static_cast<float>(picture->width()), static_cast<float>(picture->height())) /
           pixelsPerUnit;
}

void TextLabel::Emit(DrawBatch& batch, const Camera&) const {
    const glm::vec2 extent = size();
    if (extent.x <= 0.0f || extent.y <= 0.0f) {
        return;
    }
    const float left = -pivot.x * extent.x;
    const float bottom = -pivot.y * extent.y;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)), color, {u, v}};
    };
    batch.picture = Rendered();
    batch.AddQuad(corner(left, bottom, 0, 1), corner(left + extent.x, bottom, 1, 1),
                  corner(left + extent.x, bottom + extent.y, 1, 0), corner(left, bottom + extent.y, 0, 0));
}

const auto registration = RegisterClass<TextLabel, Renderer>("TextLabel")
                              .Field("text", &TextLabel::text)
                              .Field("fontSize", &TextLabel::fontSize)
                              .Field("pixelsPerUnit", &TextLabel::pixelsPerUnit)
                              .Field("color", &TextLabel::color)
                              .Field("pivot", &TextLabel::pivot);

} // namespace platform
