#pragma once

#include "animation/AnimationTrigger.h"
#include "animation/ContainerOf.h"
#include "animation/InteractionPlayer.h"
#include "animation/Selector.h"
#include "platform/data/SceneEvent.h"
#include "platform/object/RunState.h"

#include <memory>
#include <vector>

namespace Tamboro::Tools {

/// An interaction: when played it fires its animation triggers, invokes its scene event list and
/// fires its selectors, whose run is the player it returns.
struct InteractionContainer : ContainerOf<InteractionPlayer> {
    /// Plays only while the owning controller's object is active in the hierarchy.
    bool fireEnabled = false;
    std::vector<AnimationTrigger> triggers;
    std::vector<Selector> selectors;
    platform::SceneEvent events;

    /// Null when the owner is hidden (with `fireEnabled`), or when the container is already
    /// being played further up (its selectors reach back into it).
    std::shared_ptr<InteractionPlayer> Play(platform::SceneObject* object) override;

private:
    platform::RunState<bool> _playing;
};

} // namespace Tamboro::Tools
