#include "game/visual/TextBacking.h"

#include "game/TypeRegistrations.h"
#include "platform/drawing/Sprite.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RegisterTextBackingTypes() {
    platform::RegisterClass<TextBacking, platform::Behaviour>("Tamboro.ZibboGloomfen.TextBacking")
        .Field("label", &TextBacking::label)
        .Field("backing", &TextBacking::backing)
        .Field("padding", &TextBacking::padding);
}

void TextBacking::LateUpdate() {
    const platform::TextLabel* text = label.get();
    platform::SpriteRenderer* picture = backing.get();
    const platform::Sprite* sprite = picture != nullptr ? picture->sprite.get() : nullptr;
    if (text == nullptr || sprite == nullptr) {
        return;
    }
    const glm::vec2 native = sprite->size();
    const glm::vec2 wanted = text->size() + 2.0f * padding;
    if (native.x <= 0.0f || native.y <= 0.0f || wanted.x <= 0.0f) {
        return;
    }
    // One scale for both sides: the picture keeps its shape, and is drawn from the picture
    // cache as any picture is.
    const float scale = std::max(wanted.x / native.x, wanted.y / native.y);
    picture->sceneObject().transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace Tamboro::ZibboGloomfen
