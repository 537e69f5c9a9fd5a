/*
 * Decides what happens to the runs under way when a new player comes in, and registers the
 * controller and its container. Unless only one run is allowed, the player goes straight to the
 * base class.
 */
#include "animation/AnimationMinifiedController.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void AnimationMinifiedController::AddPlayer(const std::string& id,
                                            std::shared_ptr<AnimationMinifiedPlayer> player) {
    if (!onlyLastOneInstance || player == nullptr) {
        ControllerOf::AddPlayer(id, std::move(player));
        return;
    }
    bool restarted = false;
    for (const auto& [runningId, players] : Running()) {
        // A copy: aborting does not release at once, but the lists stay ours to change.
        for (const std::shared_ptr<AnimationMinifiedPlayer>& running : PlayerList(players)) {
            // Both the id and the clip have to match: the same id with another clip is aborted.
            // Only the first match restarts, and further ones are aborted like the rest.
            if (!restarted && runningId == id && running->elements == player->elements) {
                running->Reset();
                restarted = true;
            } else {
                running->Abort();
            }
        }
    }
    // The restarted run carries on with its own target and scale, so the new player is released
    // without being added.
    if (restarted) {
        player->ReleasePoolable();
        return;
    }
    // Added only after the loop, which would otherwise find the new player among the running ones
    // and restart it.
    ControllerOf::AddPlayer(id, std::move(player));
}

void RegisterAnimationMinifiedControllerTypes() {
    platform::RegisterRecord<AnimationMinifiedContainer, Container>(
        "Tamboro.Tools.AnimationMinifiedContainer")
        .Field("clip", &AnimationMinifiedContainer::clip)
        .Field("target", &AnimationMinifiedContainer::target)
        .Field("timeScale", &AnimationMinifiedContainer::timeScale);
    platform::RegisterClass<AnimationMinifiedController, Controller>(
        "Tamboro.Tools.AnimationMinifiedController")
        .Field("positionPlay", &AnimationMinifiedController::positionPlay)
        .Field("resources", &AnimationMinifiedController::resources)
        .Field("onlyLastOneInstance", &AnimationMinifiedController::onlyLastOneInstance)
        .Operation("SetIndex", &AnimationMinifiedController::SetIndex);
}

} // namespace Tamboro::Tools
