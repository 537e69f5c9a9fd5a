#include "platform/drawing/Sprite.h"

#include "platform/reflection/ClassRegistry.h"

namespace platform {

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, glm::vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->_texture = texture;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    if (texture != nullptr) {
        sprite->SetName(texture->name());
    }
    return sprite;
}

Texture* Sprite::texture() const {
    if (_texture == nullptr && !picture.empty()) {
        return Texture::Load(picture);
    }
    return _texture;
}

glm::vec2 Sprite::size() const {
    const Texture* source = texture();
    if (source == nullptr || pixelsPerUnit <= 0.0f) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(static_cast<float>(source->width()), static_cast<float>(source->height())) /
           pixelsPerUnit;
}

const auto registration = RegisterClass<Sprite, DataAsset>("Sprite")
                              .Field("picture", &Sprite::picture)
                              .Field("pivot", &Sprite::pivot)
                              .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);

} // namespace platform
