#pragma once

#include "animation/AnimationTrigger.h"
#include "game/TriggerSelection.h"
#include "platform/data/SceneEvent.h"
#include "platform/object/Behaviour.h"

#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Answers trigger types: each matching reaction plays its animation triggers, fires its further
/// event lists and invokes its scene event list. Registers with the game's InteractablePrefab
/// when it wakes, so that global selections find the live copies of its template.
class TriggerInteraction : public platform::Behaviour {
public:
    struct Tuple {
        std::string idTriggerType;
        std::vector<Tools::AnimationTrigger> triggers;
        std::vector<TriggerSelection> selections;
        /// Calls set up in the scene; an empty list when absent.
        platform::SceneEvent events;
    };

    TriggerInteraction() = default;
    TriggerInteraction(const TriggerInteraction& other) = default;

    std::vector<Tuple> interactions;

    /// Runs every reaction whose id equals `idToFire` (exactly), in order. Further selections
    /// that point back at this same interaction are skipped.
    void FireEvent(const std::string& idToFire);
    /// FireEvent after this many seconds of game time, as a routine of this component: it does
    /// not happen when the object is inactive now, or is deactivated or destroyed meanwhile.
    void FireEventAfter(float seconds, const std::string& idToFire);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tamboro::ZibboGloomfen
