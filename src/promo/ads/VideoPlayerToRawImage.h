#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/video/VideoPlayer.h"
#include "promo/ads/PlayPauseButton.h"

#include <vector>

namespace Tamboro::Ads {

/// A video surface: its player's pictures on its raw image, a play and pause toggle, and only one
/// surface playing at a time. It stays invisible while the video prepares; a play asked for
/// meanwhile starts the moment it is ready.
class VideoPlayerToRawImage : public platform::Behaviour {
public:
    bool shutOtherInstancesOnPlay = true;

    VideoPlayerToRawImage() = default;
    VideoPlayerToRawImage(const VideoPlayerToRawImage& other) = default;
    ~VideoPlayerToRawImage() override;

    /// Every live surface, in creation order.
    static const std::vector<VideoPlayerToRawImage*>& instances();

    void ShowAndPlay();
    void Prepare();
    /// Plays or pauses; before the video is ready, only remembers to play.
    void Play();
    void Hide();

    bool ready() const { return _run->ready; }
    bool playRequested() const { return _run->play; }
    platform::VideoPlayer* vp() const { return _run->vp.get(); }
    platform::RawImage* ri() const { return _run->ri.get(); }
    PlayPauseButton* button() const { return _run->button.get(); }

    void Awake() override;
    void OnDisable() override;

private:
    struct Run {
        platform::Ref<platform::VideoPlayer> vp;
        platform::Ref<platform::RawImage> ri;
        platform::Ref<platform::Slider> slider;
        std::vector<platform::Ref<platform::SceneObject>> items;
        platform::Ref<PlayPauseButton> button;
        bool init = false;
        bool ready = false;
        bool play = false;
    };

    void Initialise();
    void SetItemsActive(bool active);
    platform::Routine WatchPrepared();

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Ads
