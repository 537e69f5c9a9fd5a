/*
 * Plays an interaction in one pass: the triggers, then the scene events, then a new player whose
 * Hold fires the selectors and starts the run. The _playing flag is up for the whole pass, so a
 * command that leads back into this container is turned away. It is down again when the pass ends,
 * so a later play is not blocked by a player still running.
 */
#include "animation/InteractionContainer.h"

#include "animation/AnimationTrigger_Extensions.h"
#include "animation/Controller.h"
#include "animation/TypeRegistrations.h"
#include "core/ReportOnce.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

std::shared_ptr<InteractionPlayer> InteractionContainer::Play(platform::SceneObject* object) {
    Controller* owner = reference.get();
    // A container without an owner is not held back here, even with fireEnabled set.
    if (owner != nullptr && fireEnabled &&
        (!owner->attached() || !owner->sceneObject().activeInHierarchy())) {
        return nullptr;
    }
    if (*_playing) {
        // A selector of this very container playing it again would never end.
        if (owner != nullptr || object != nullptr) {
            const platform::Object& named =
                owner != nullptr ? static_cast<const platform::Object&>(*owner) : *object;
            ReportOnce(named, "nested:" + Id(),
                       named.name() + ": the interaction \"" + Id() +
                           "\" plays itself; the inner play is skipped");
        }
        return nullptr;
    }
    *_playing = true;
    AnimationTrigger_Extensions::Play(triggers);
    events.Invoke();
    auto player = std::make_shared<InteractionPlayer>();
    // The player works on this container's own vector, not on a copy, so the selectors must stay
    // in place while it runs. They must be set before Hold, which fires them.
    player->elements = &selectors;
    player->BindTo(object);
    player->Hold();
    *_playing = false;
    return player;
}

void RegisterInteractionContainerTypes() {
    platform::RegisterRecord<Container>("Tamboro.Tools.Container")
        .Field("name", &Container::name)
        .Field("reference", &Container::reference);
    platform::RegisterRecord<InteractionContainer, Container>("Tamboro.Tools.InteractionContainer")
        .Field("fireEnabled", &InteractionContainer::fireEnabled)
        .Field("triggers", &InteractionContainer::triggers)
        .Field("selectors", &InteractionContainer::selectors)
        .Field("events", &InteractionContainer::events);
}

} // namespace Tamboro::Tools
