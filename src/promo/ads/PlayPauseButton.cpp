/*
 * Swaps the sprite of the Image on the same object between two pictures. Awake looks the image up
 * and keeps it in img; while img is empty, OnPlay and OnPause change nothing.
 * VideoPlayerToRawImage calls them just before it starts or pauses its player.
 */
#include "promo/ads/PlayPauseButton.h"

#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "promo/TypeRegistrations.h"

namespace Tamboro::Ads {

void PlayPauseButton::Awake() {
    img = GetComponent<platform::Image>();
}

void PlayPauseButton::OnPlay() {
    if (platform::Image* image = img.get()) {
        image->sprite = pauseButton;
    }
}

void PlayPauseButton::OnPause() {
    if (platform::Image* image = img.get()) {
        image->sprite = playButton;
    }
}

void RegisterPlayPauseButtonTypes() {
    platform::RegisterClass<PlayPauseButton, platform::Behaviour>("Tamboro.Ads.PlayPauseButton")
        .Field("playButton", &PlayPauseButton::playButton)
        .Field("pauseButton", &PlayPauseButton::pauseButton)
        .Operation("OnPlay", &PlayPauseButton::OnPlay)
        .Operation("OnPause", &PlayPauseButton::OnPause);
}

} // namespace Tamboro::Ads
