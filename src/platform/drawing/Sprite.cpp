/*
 * Builds sprites from textures, works out their world size and makes picture files loadable as
 * sprites. A sprite's texture is the pointer given to Create or, when that is null, the one loaded
 * from its picture path on demand, so readers go through texture() and not the field.
 */
#include "platform/drawing/Sprite.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"

namespace platform {

namespace {

// A picture file named as a resource ({"resource": "sprites/moon.svg"}) is a sprite of it with
// the pivot at its centre and 100 pixels a unit; other pivots and scales are Sprite data assets.
void AddPictureLoaders() {
    for (const char* extension : {".png", ".jpg", ".jpeg", ".svg"}) {
        Resources::AddLoader(extension,
                             [](const std::filesystem::path& file, const std::string& resourcePath) {
                                 std::unique_ptr<Object> sprite;
                                 // A picture that cannot be loaded leaves the sprite null, and the
                                 // loader returns that.
                                 if (Texture* texture = Texture::LoadFile(file)) {
                                     auto made = Sprite::Create(texture);
                                     made->picture = resourcePath;
                                     sprite = std::move(made);
                                 }
                                 return sprite;
                             });
    }
}

} // namespace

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
    // The loaded texture is not stored here; Texture::Load keeps its answers by path, so repeated
    // calls cost a lookup.
    if (_texture == nullptr && !picture.empty()) {
        return Texture::Load(picture);
    }
    return _texture;
}

glm::vec2 Sprite::size() const {
    const Texture* source = texture();
    // Also guards the division below. A 200 by 100 pixel picture at 100 pixels a unit measures 2
    // by 1 units.
    if (source == nullptr || pixelsPerUnit <= 0.0f) {
        return glm::vec2(0.0f);
    }
    return glm::vec2(static_cast<float>(source->width()), static_cast<float>(source->height())) /
           pixelsPerUnit;
}

void RegisterSpriteTypes() {
    AddPictureLoaders();
    // The texture pointer is not among the fields, so a sprite filled from them finds its texture
    // through picture.
    RegisterClass<Sprite, DataAsset>("Sprite")
        .Field("picture", &Sprite::picture)
        .Field("pivot", &Sprite::pivot)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("border", &Sprite::border);
}

} // namespace platform
