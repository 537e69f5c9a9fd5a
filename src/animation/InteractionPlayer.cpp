/*
 * Runs a list of selectors as one timed unit. Hold fires them and derives a lifetime from what
 * they report, and updates count it down unless the run is endless.
 */
#include "animation/InteractionPlayer.h"

#include "animation/InteractionController.h"
#include "platform/time/Clock.h"

namespace Tamboro::Tools {

template <class F> void InteractionPlayer::ForEachSelector(F&& command) {
    // The selectors went with their controller.
    if (elements == nullptr || !OwnersAlive()) {
        return;
    }
    for (std::size_t i = 0; i < elements->size(); ++i) {
        command((*elements)[i]);
    }
}

// -1 means endless and sticks: offers of 2, -1, 5 leave -1, while 2, 5, 3 leave 5.
void InteractionPlayer::Offer(float value) {
    if (value == -1.0f) {
        lifetime = -1.0f;
    } else if (lifetime != -1.0f && value > lifetime) {
        lifetime = value;
    }
}

void InteractionPlayer::Hold() {
    if (held() || IsReleased()) {
        return;
    }
    _loop = false;
    lifetime = 0.0f;
    ForEachSelector([this](Selector& selector) {
        selector.Fire();
        // Nested interactions count by their delays only.
        if (dynamic_cast<InteractionController*>(selector.GetController()) == nullptr) {
            Offer(selector.GetLifetime());
        }
        // Read after Fire, which is what queues the delayed commands.
        Offer(selector.GetDelay());
    });
    // Endlessness moves into _loop, which stops the countdown and keeps ReleaseCondition false
    // although lifetime is 0.
    if (lifetime == -1.0f) {
        _loop = true;
        lifetime = 0.0f;
    }
    PlayerOf::Hold();
}

void InteractionPlayer::Updating() {
    if (!pause && !_loop) {
        lifetime -= platform::Time::deltaTime();
    }
}

void InteractionPlayer::Releasing() {
    // A run that ends by itself leaves its selectors alone.
    if (IsAborted()) {
        ForEachSelector([](Selector& selector) { selector.Abort(); });
    }
}

void InteractionPlayer::Pausing() {
    ForEachSelector([](Selector& selector) { selector.Pause(); });
}

void InteractionPlayer::Resuming() {
    ForEachSelector([](Selector& selector) { selector.Resume(); });
}

} // namespace Tamboro::Tools
