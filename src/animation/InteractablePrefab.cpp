/*
 * Keeps a map from template names to the live controllers whose object bears that name, so that
 * one name leads to each registered copy. Registering, unregistering and the lookups in the map
 * all go through Check first, which rebuilds the map when its size no longer fits the templates. A
 * rebuild starts with empty lists and does not put back controllers registered before it.
 */
#include "animation/InteractablePrefab.h"

#include "animation/InteractionController.h"
#include "animation/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <set>

namespace Tamboro::Tools {

std::size_t InteractablePrefab::DistinctNames() const {
    std::set<std::string> names;
    for (const auto& prefab : prefabs) {
        if (prefab) {
            names.insert(prefab->name());
        }
    }
    return names.size();
}

void InteractablePrefab::Init() {
    _run->keyValuePairs.clear();
    for (const auto& prefab : prefabs) {
        if (!prefab) {
            continue;
        }
        // try_emplace leaves an existing list as it is, so a second template of the same name is
        // only logged. Templates "A", "A" and "B" give two keys, and DistinctNames also counts
        // two, so Check does not rebuild for them.
        if (!_run->keyValuePairs.try_emplace(prefab->name()).second) {
            platform::Log::Error(name() + ": two interactable templates are named \"" + prefab->name() +
                                 "\"; their copies share one list");
        }
    }
    _run->built = true;
}

void InteractablePrefab::Check() {
    // Counted by distinct present names: absent or twice-named templates would otherwise rebuild
    // the map, and lose its registrations, on every access.
    if (!_run->built || _run->keyValuePairs.size() != DistinctNames()) {
        Init();
    }
}

void InteractablePrefab::Register(InteractionController* controller) {
    Check();
    if (controller == nullptr) {
        return;
    }
    const auto found = _run->keyValuePairs.find(controller->name());
    if (found == _run->keyValuePairs.end()) {
        return;
    }
    ControllerList& list = found->second;
    if (std::find(list.begin(), list.end(), controller) == list.end()) {
        list.emplace_back(controller);
    }
}

void InteractablePrefab::Unregister(InteractionController* controller) {
    Check();
    if (controller == nullptr) {
        return;
    }
    const auto found = _run->keyValuePairs.find(controller->name());
    if (found != _run->keyValuePairs.end()) {
        ControllerList& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), controller), list.end());
    }
}

// A name returned here is a key of the map, which lets Selector::Targets pass it on to
// GetTriggerInteraction without meeting the unknown-name error.
std::string InteractablePrefab::GetName(InteractionController* controller) {
    Check();
    if (controller == nullptr || _run->keyValuePairs.find(controller->name()) == _run->keyValuePairs.end()) {
        return {};
    }
    return controller->name();
}

InteractablePrefab::ControllerList
InteractablePrefab::GetTriggerInteraction(const std::string& templateName) {
    Check();
    const auto found = _run->keyValuePairs.find(templateName);
    if (found == _run->keyValuePairs.end()) {
        platform::Log::Error(name() + ": no interactable template named \"" + templateName + "\"");
        return {};
    }
    ControllerList& list = found->second;
    // Purging the stored list, not just the result, keeps dead entries from piling up. The caller
    // gets a copy, so it can walk it while the commands it sends register or unregister
    // controllers.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    return list;
}

InteractionController* InteractablePrefab::GetPrefabInteraction(const std::string& templateName) const {
    for (const auto& prefab : prefabs) {
        if (prefab && prefab->name() == templateName) {
            return prefab.get();
        }
    }
    return nullptr;
}

std::vector<std::string> InteractablePrefab::GetNames() {
    Check();
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted and without repeats, whatever the order of
    // the templates.
    for (const auto& [key, list] : _run->keyValuePairs) {
        names.push_back(key);
    }
    return names;
}

void RegisterAnimationInteractablePrefabTypes() {
    platform::RegisterClass<InteractablePrefab, ScriptableOverrideBase>("Tamboro.Tools.InteractablePrefab")
        .Field("prefabs", &InteractablePrefab::prefabs);
}

} // namespace Tamboro::Tools
