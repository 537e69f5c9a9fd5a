/*
 * Fires one event-list record on its targets. FireEvents skips a record without `from`, resolves
 * the target list when none is held, then lets Tools::DrawDelay decide from the condition, `min`
 * and `max` whether anything fires and how late. The private FireAll then passes the ids to the
 * interactions, whose own reactions may fire further selections and so come back in here. The
 * resolved list stays in `_run`, so later firings reuse it.
 */
#include "game/TriggerSelection.h"

#include "core/DrawDelay.h"
#include "game/InteractablePrefab.h"
#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void FireAll(std::vector<TriggerSelection>& selections) {
    for (std::size_t i = 0; i < selections.size(); ++i) {
        selections[i].FireEvents();
    }
}

void TriggerSelection::FireEvents() {
    if (!from) {
        return;
    }
    if (_run->selection == nullptr) {
        ResolveSelection();
        // Still null when there is no registry, or the template has no name in it; nothing is
        // kept, so the next firing tries again.
        if (_run->selection == nullptr) {
            return;
        }
    }
    // An empty result means no firing this time; a result of 0 still fires, at once.
    if (const std::optional<float> delay = Tools::DrawDelay(typeCondition, min, max)) {
        FireAll(*delay);
    }
}

void TriggerSelection::ResolveSelection() {
    if (!useGlobal) {
        _run->selection = std::make_shared<InteractionList>(InteractionList{from});
        return;
    }
    InteractablePrefab* registry = InteractablePrefab::GetDatas();
    if (registry == nullptr) {
        return;
    }
    const std::string name = registry->GetName(from.get());
    if (!name.empty()) {
        _run->selection = registry->GetTriggerInteraction(name);
    }
}

void TriggerSelection::FireAll(float delay) {
    if (triggerSelected.empty()) {
        return;
    }
    // Held for the loop: a fired chain may change this record (or the registry's list).
    const std::shared_ptr<InteractionList> targets = _run->selection;
    // Copied because a fired chain may change `triggerSelected`, which would invalidate the
    // iterators of this loop.
    const std::vector<std::string> ids = triggerSelected;
    for (const std::string& id : ids) {
        for (std::size_t i = 0; i < targets->size(); ++i) {
            TriggerInteraction* interaction = (*targets)[i].get();
            if (interaction == nullptr) {
                continue;
            }
            // Exactly 0 runs the chain inside this call; another delay hands it to a routine of
            // the target.
            if (delay == 0.0f) {
                interaction->FireEvent(id);
            } else {
                interaction->FireEventAfter(delay, id);
            }
        }
    }
}

void RegisterTriggerSelectionTypes() {
    platform::RegisterEnum<TriggerSelection::Conditions>(
        "Tamboro.ZibboGloomfen.TriggerSelection.Conditions",
        {{"Default", TriggerSelection::Conditions::Default},
         {"Timed", TriggerSelection::Conditions::Timed},
         {"RangeTimed", TriggerSelection::Conditions::RangeTimed},
         {"Percentage", TriggerSelection::Conditions::Percentage}});
    platform::RegisterRecord<TriggerSelection>("Tamboro.ZibboGloomfen.TriggerSelection")
        .Field("typeCondition", &TriggerSelection::typeCondition)
        .Field("min", &TriggerSelection::min)
        .Field("max", &TriggerSelection::max)
        .Field("from", &TriggerSelection::from)
        .Field("useGlobal", &TriggerSelection::useGlobal)
        .Field("triggerSelected", &TriggerSelection::triggerSelected);
}

} // namespace Tamboro::ZibboGloomfen
