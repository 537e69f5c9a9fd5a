/*
 * Holds a component's reactions and runs those whose trigger type matches a fired id, at once or
 * after a delay. While alive it is listed in the InteractablePrefab registry, through which
 * selections can reach it by name.
 */
#include "game/TriggerInteraction.h"

#include "animation/AnimationTrigger_Extensions.h"
#include "game/InteractablePrefab.h"
#include "game/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {
namespace {

// The id is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the wait.
platform::Routine FireLater(TriggerInteraction* interaction, float seconds, std::string id) {
    co_await platform::WaitForSeconds{seconds};
    interaction->FireEvent(id);
}

} // namespace

void TriggerInteraction::FireEvent(const std::string& idToFire) {
    // By index: a reaction may reach back here and the list is not to be held across it.
    for (std::size_t i = 0; i < interactions.size(); ++i) {
        if (interactions[i].idTriggerType != idToFire) {
            // Several entries may carry the same id, and all of them fire in list order: animation
            // triggers first, then selections, then scene events.
            continue;
        }
        Tools::AnimationTrigger_Extensions::Play(interactions[i].triggers);
        for (std::size_t j = 0; j < interactions[i].selections.size(); ++j) {
            TriggerSelection& selection = interactions[i].selections[j];
            // A selection whose From is this component is skipped, so an entry does not fire
            // straight back into itself.
            if (selection.From() != this) {
                selection.FireEvents();
            }
        }
        interactions[i].events.Invoke();
    }
}

void TriggerInteraction::FireEventAfter(float seconds, const std::string& idToFire) {
    // A component that is detached, inactive or about to be destroyed drops the request; it is not
    // kept for later.
    if (!attached() || !sceneObject().activeInHierarchy() || destroyRequested()) {
        return;
    }
    StartRoutine(FireLater(this, seconds, idToFire));
}

void TriggerInteraction::Awake() {
    if (InteractablePrefab* registry = InteractablePrefab::GetDatas()) {
        registry->Register(this);
    }
}

void TriggerInteraction::OnDestroy() {
    // Reads datas directly rather than through GetDatas, so destroying an object never loads the
    // asset.
    if (InteractablePrefab* registry = InteractablePrefab::datas.get()) {
        registry->Unregister(this);
    }
}

void RegisterTriggerInteractionTypes() {
    platform::RegisterRecord<TriggerInteraction::Tuple>("Tamboro.ZibboGloomfen.TriggerInteraction.Tuple")
        .Field("idTriggerType", &TriggerInteraction::Tuple::idTriggerType)
        .Field("triggers", &TriggerInteraction::Tuple::triggers)
        .Field("selections", &TriggerInteraction::Tuple::selections)
        .Field("events", &TriggerInteraction::Tuple::events);
    platform::RegisterClass<TriggerInteraction, platform::Behaviour>(
        "Tamboro.ZibboGloomfen.TriggerInteraction")
        .Field("interactions", &TriggerInteraction::interactions)
        .Operation("FireEvent", &TriggerInteraction::FireEvent);
}

} // namespace Tamboro::ZibboGloomfen
