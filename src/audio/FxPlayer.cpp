/*
 * Runs the particle systems of one effect copy as a single timed player. Holding places and starts
 * them and works out the run's length; each update moves them with the followed object and counts
 * the time down. The offset field starts as a world position and may become a distance to the
 * followed object, so a new hold needs a fresh position.
 */
#include "audio/FxPlayer.h"

#include "platform/time/Clock.h"

#include <algorithm>

namespace Tamboro::Tools {

// The modes are bits: All is 3, so both 3 & 1 and 3 & 2 are non-zero, while None matches nothing.
bool FxPlayer::Follows(FollowMode bit) const {
    return (static_cast<int>(mode) & static_cast<int>(bit)) != 0;
}

template <class F> void FxPlayer::ForEachSystem(F&& operation) {
    for (const platform::Ref<platform::ParticleSystem>& system : elements) {
        if (platform::ParticleSystem* live = system.get()) {
            operation(*live);
        }
    }
}

void FxPlayer::Hold() {
    _loop = false;
    lifetime = 0.0f;
    // Kept aside because the loop overwrites the field. With 5 requested and the followed object
    // at 2, the offset becomes 3, yet the second system must still start at 5.
    const glm::vec3 requested = offsetPosition;
    ForEachSystem([&](platform::ParticleSystem& system) {
        system.transform().SetPosition(requested);
        if (platform::Transform* followed = toFollow.get()) {
            if (Follows(FollowMode::Position)) {
                offsetPosition = requested - followed->position();
            }
            if (Follows(FollowMode::Rotation)) {
                system.transform().SetRotation(followed->rotation());
            }
        }
        // One looping system makes the whole run endless; otherwise durations of 1 and 2.5 give
        // 2.5.
        _loop = _loop || system.loop;
        lifetime = std::max(lifetime, system.duration);
        system.Clear(true);
        system.Play(true);
    });
    PlayerOf::Hold();
}

void FxPlayer::Updating() {
    // When the followed object is gone, the systems stay where they are and the time still runs.
    if (platform::Transform* followed = toFollow.get()) {
        ForEachSystem([&](platform::ParticleSystem& system) {
            if (Follows(FollowMode::Position)) {
                system.transform().SetPosition(followed->position() + offsetPosition);
            }
            if (Follows(FollowMode::Rotation)) {
                system.transform().SetRotation(followed->rotation());
            }
        });
    }
    if (!_loop) {
        lifetime -= platform::Time::deltaTime();
    }
}

void FxPlayer::Releasing() {
    const bool paused = IsPaused();
    ForEachSystem([paused](platform::ParticleSystem& system) {
        if (paused) {
            system.Clear(true);
        }
        system.Stop(true);
    });
}

void FxPlayer::Pausing() {
    ForEachSystem([](platform::ParticleSystem& system) { system.Pause(true); });
}

void FxPlayer::Resuming() {
    ForEachSystem([](platform::ParticleSystem& system) { system.Play(true); });
}

} // namespace Tamboro::Tools
