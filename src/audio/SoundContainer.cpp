/*
 * Runs a pooled source through hold, update, pause and release, with a countdown in game time
 * deciding when a sound that does not loop ends.
 */
#include "audio/SoundContainer.h"

#include "platform/time/Clock.h"

namespace Tamboro::Tools {

SoundContainer::SoundContainer(platform::AudioSource* source, std::string containerId, bool loops)
    : loop(loops) {
    elements = source;
    id = std::move(containerId);
}

void SoundContainer::Hold() {
    platform::AudioSource* source = elements.get();
    // Without a source or clip this is 0, so the release condition already holds, even for a
    // looping sound.
    _lifetime = source != nullptr && source->clip ? source->clip->length() : 0.0f;
    if (source != nullptr) {
        source->Play();
    }
    EmitterContainer::Hold();
}

bool SoundContainer::ReleaseCondition() {
    return _lifetime <= 0.0f;
}

void SoundContainer::Releasing() {
    if (platform::AudioSource* source = elements.get()) {
        source->Stop();
    }
}

void SoundContainer::Updating() {
    // A 2-second clip updated in 0.5-second steps ends after four updates.
    if (!loop) {
        _lifetime -= platform::Time::deltaTime();
    }
}

void SoundContainer::Pausing() {
    if (platform::AudioSource* source = elements.get()) {
        source->Pause();
    }
}

void SoundContainer::Resuming() {
    if (platform::AudioSource* source = elements.get()) {
        source->UnPause();
    }
}

} // namespace Tamboro::Tools
