/*
 * Times a sound by counting its clip's length down in game time, without asking the source whether
 * it still plays.
 */
#include "audio/AudioPlayer.h"

#include "platform/time/Clock.h"

namespace Tamboro::Tools {

void AudioPlayer::Hold() {
    platform::AudioSource* source = elements.get();
    // With no source or clip the lifetime is 0, so a sound that does not loop is due for release
    // at once.
    lifetime = source != nullptr && source->clip ? source->clip->length() : 0.0f;
    if (source != nullptr) {
        source->Play();
    }
    PlayerOf::Hold();
}

void AudioPlayer::Releasing() {
    if (platform::AudioSource* source = elements.get()) {
        source->Stop();
    }
}

void AudioPlayer::Updating() {
    if (!loop) {
        lifetime -= platform::Time::deltaTime();
    }
}

void AudioPlayer::Pausing() {
    if (platform::AudioSource* source = elements.get()) {
        source->Pause();
    }
}

void AudioPlayer::Resuming() {
    if (platform::AudioSource* source = elements.get()) {
        source->UnPause();
    }
}

} // namespace Tamboro::Tools
