#pragma once

#include "platform/drawing/Sprite.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

namespace Tamboro::Ads {

/// The picture of a video's button: pause while it plays, play while it does not.
class PlayPauseButton : public platform::Behaviour {
public:
    platform::Ref<platform::Sprite> playButton;
    platform::Ref<platform::Sprite> pauseButton;
    platform::Ref<platform::Image> img;

    PlayPauseButton() = default;
    PlayPauseButton(const PlayPauseButton& other) = default;

    void OnPlay();
    void OnPause();
    void Awake() override;
};

} // namespace Tamboro::Ads
