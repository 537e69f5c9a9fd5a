/*
 * Shows a video player's texture as a sprite on the renderer of the same object. Awake finds both
 * components, Play starts the player, and Update builds a new sprite whenever the player's texture
 * is a different one.
 */
#include "promo/ads/VideoPlayerToSprite.h"

#include "core/GameActions.h"
#include "platform/reflection/ClassRegistry.h"
#include "promo/TypeRegistrations.h"

#include <algorithm>

namespace Tamboro::Ads {

void RegisterVideoPlayerToSpriteTypes() {
    platform::RegisterClass<VideoPlayerToSprite, platform::Behaviour>("Tamboro.Ads.VideoPlayerToSprite")
        .Field("width", &VideoPlayerToSprite::width)
        .Operation("Play", &VideoPlayerToSprite::Play);
}

void VideoPlayerToSprite::Awake() {
    _run->vp = Tools::GameActions::GetComponentHierarchy<platform::VideoPlayer>(&sceneObject());
    _run->renderer = GetComponent<platform::SpriteRenderer>();
}

void VideoPlayerToSprite::Play() {
    if (platform::VideoPlayer* player = _run->vp.get(); player != nullptr && !player->url.empty()) {
        player->Play();
    }
}

void VideoPlayerToSprite::Update() {
    const platform::VideoPlayer* player = _run->vp.get();
    platform::SpriteRenderer* renderer = _run->renderer.get();
    platform::Texture* texture = player != nullptr ? player->texture() : nullptr;
    // Textures are compared by address, so a changed width takes effect only when the next
    // different texture arrives.
    if (renderer == nullptr || texture == nullptr || texture == _run->shown) {
        return;
    }
    // A new texture comes with the first picture and with a change of size.
    const float pixelsPerUnit = static_cast<float>(texture->width()) / std::max(width, 0.01f);
    // A texture 640 pixels wide with width 2 gives 320 pixels per unit, so the sprite spans 2
    // units. The floor of 0.01 keeps a zero or negative width out of the division.
    _run->sprite = platform::Sprite::Create(texture, {0.5f, 0.5f}, pixelsPerUnit);
    // _run owns the sprite and the renderer gets its plain pointer, so the two are replaced
    // together.
    renderer->sprite = _run->sprite.get();
    _run->shown = texture;
}

} // namespace Tamboro::Ads
