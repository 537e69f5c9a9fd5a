#pragma once

#include "platform/drawing/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/video/VideoPlayer.h"

#include <memory>

namespace Tamboro::Ads {

/// A video in the world: the pictures of the first video player of its hierarchy on the sprite
/// renderer of its object, `width` world units across. Until the video is open the renderer keeps
/// the picture it has.
class VideoPlayerToSprite : public platform::Behaviour {
public:
    float width = 2.0f;

    VideoPlayerToSprite() = default;
    VideoPlayerToSprite(const VideoPlayerToSprite& other) = default;

    /// Plays the player once it has a video; before that there is nothing to play.
    void Play();

    void Awake() override;
    void Update() override;

private:
    struct Run {
        platform::Ref<platform::VideoPlayer> vp;
        platform::Ref<platform::SpriteRenderer> renderer;
        const platform::Texture* shown = nullptr;
        std::unique_ptr<platform::Sprite> sprite;
    };

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Ads
