#include "platform/drawing/TextLabel.h"

#include "platform/drawing/CameraView.h"
#include "platform/drawing/Font.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

const std::shared_ptr<Picture>& TextLabel::Rendered(Rendering& rendering, int pixelSize) const {
    if (text != rendering.text || pixelSize != rendering.pixelSize) {
        rendering.picture = Font::Render(text, pixelSize);
        rendering.text = text;
        rendering.pixelSize = pixelSize;
    }
    return rendering.picture;
}

glm::vec2 TextLabel::size() const {
    const auto& picture = Rendered(_run->layout, fontSize);
    if (picture == nullptr || pixelsPerUnit <= 0.0f) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(static_cast<float>(picture->width()), static_cast<float>(picture->height())) /
           pixelsPerUnit;
}

void TextLabel::Emit(DrawBatch& batch, const CameraView& view) const {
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
    const WorldVertex a = corner(left, bottom, 0, 1);
    const WorldVertex d = corner(left, bottom + extent.y, 0, 0);
    const float drawnHeight =
        glm::length(glm::vec2(view.WorldToScreenPoint(d.position) - view.WorldToScreenPoint(a.position)));
    const float scale = drawnHeight / (extent.y * pixelsPerUnit);
    const int drawnSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 512);
    batch.picture = Rendered(_run->drawn, drawnSize);
    batch.AddQuad(a, corner(left + extent.x, bottom, 1, 1), corner(left + extent.x, bottom + extent.y, 1, 0),
                  d);
}

const auto registration = RegisterClass<TextLabel, Renderer>("TextLabel")
                              .Field("text", &TextLabel::text)
                              .Field("fontSize", &TextLabel::fontSize)
                              .Field("pixelsPerUnit", &TextLabel::pixelsPerUnit)
                              .Field("color", &TextLabel::color)
                              .Field("pivot", &TextLabel::pivot);

} // namespace platform
