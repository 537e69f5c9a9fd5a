#include "game/visual/TextBacking.h"

#include "game/TypeRegistrations.h"
#include "platform/drawing/Sprite.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RegisterTextBackingTypes() {
    platform::RegisterClass<TextBacking, platform::Behaviour>("Tamboro.ZibboGloomfen.TextBacking")
        .Field("label", &TextBacking::label)
        .Field("backing", &TextBacking::backing)
        .Field("padding", &TextBacking::padding)
        .Field("area", &TextBacking::area)
        .Field("centre", &TextBacking::centre);
}

void TextBacking::LateUpdate() {
    const platform::TextLabel* text = label.get();
    platform::SpriteRenderer* picture = backing.get();
    const platform::Sprite* sprite = picture != nullptr ? picture->sprite.get() : nullptr;
    if (text == nullptr || sprite == nullptr) {
        return;
    }
    const glm::vec2 native = sprite->size();
    const glm::vec2 solid = native * glm::clamp(area, glm::vec2(0.05f), glm::vec2(1.0f));
    const glm::vec2 wanted = text->size() + 2.0f * padding;
    if (native.x <= 0.0f || native.y <= 0.0f || wanted.x <= 0.0f) {
        return;
    }
    // One scale for both sides: the picture keeps its shape, and is drawn from the picture
    // cache as any picture is.
    const float scale = std::max(wanted.x / solid.x, wanted.y / solid.y);
    platform::Transform& at = picture->sceneObject().transform();
    at.SetLocalScale({scale, scale, 1.0f});
    // The words' middle (the label's pivot moved to its centre) over the picture's solid middle.
    const glm::vec2 words = (glm::vec2(0.5f) - text->pivot) * text->size();
    const glm::vec2 offset = words + (sprite->pivot - centre) * native * scale;
    at.SetLocalPosition({offset.x, offset.y, at.localPosition().z});
}

} // namespace Tamboro::ZibboGloomfen
