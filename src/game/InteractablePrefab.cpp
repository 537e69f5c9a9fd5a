/*
 * Picks one asset as the registry and keeps, for each template's object name, a shared list of the
 * live interactions of that name. GetDatas loads and initialises the asset on first use;
 * TriggerInteraction then adds itself on waking and leaves on destruction. The lists belong to the
 * asset's run-time state, so replacing the asset leaves earlier registrations behind. The members
 * that use the lists call Build first, so they also work on an asset that did not come through
 * GetDatas.
 */
#include "game/InteractablePrefab.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {
namespace {

InteractablePrefab::Source& CurrentSource() {
    static InteractablePrefab::Source source;
    return source;
}

// Every interaction asks on waking; a missing asset is reported once until one is found.
bool missingReported = false;

std::vector<InteractablePrefab*> LoadFolder() {
    if (CurrentSource()) {
        return CurrentSource()();
    }
    return platform::Resources::LoadAll<InteractablePrefab>("InteractablePrefab");
}

} // namespace

InteractablePrefab* InteractablePrefab::GetDatas() {
    if (!datas) {
        const std::vector<InteractablePrefab*> loaded = LoadFolder();
        // Only the first entry counts: a null there is treated as a missing asset even if valid
        // ones follow.
        if (loaded.empty() || loaded.front() == nullptr) {
            if (!missingReported) {
                missingReported = true;
                platform::Log::Error(
                    "InteractablePrefab: no asset in the resource folder \"InteractablePrefab\"");
            }
            return nullptr;
        }
        missingReported = false;
        datas = loaded.front();
        datas->Init();
    }
    return datas.get();
}

void InteractablePrefab::SetSource(Source source) {
    CurrentSource() = std::move(source);
    // Dropping the asset makes the next GetDatas load from the new source. Interactions that are
    // already awake are not registered again by this.
    datas = nullptr;
    missingReported = false;
}

void InteractablePrefab::Init() {
    // Clearing releases only the map's share of each list, so a list handed out earlier lives on
    // with its holder but gets no further registrations.
    _run->keyValuePairs.clear();
    for (const auto& prefab : prefabs) {
        if (prefab) {
            // Templates that share a name share one list: "Door", "Door", "Lamp" give two keys.
            _run->keyValuePairs.try_emplace(prefab->name(), std::make_shared<InteractionList>());
        }
    }
    _run->built = true;
}

void InteractablePrefab::Build() {
    if (!_run->built) {
        Init();
    }
}

void InteractablePrefab::Register(TriggerInteraction* interaction) {
    Build();
    if (interaction == nullptr) {
        return;
    }
    const auto found = _run->keyValuePairs.find(interaction->name());
    if (found == _run->keyValuePairs.end()) {
        return;
    }
    InteractionList& list = *found->second;
    if (std::find(list.begin(), list.end(), interaction) == list.end()) {
        list.emplace_back(interaction);
    }
}

void InteractablePrefab::Unregister(TriggerInteraction* interaction) {
    Build();
    if (interaction == nullptr) {
        return;
    }
    // The list is found by the object's present name, so the name must be the one it had at
    // Register.
    const auto found = _run->keyValuePairs.find(interaction->name());
    if (found != _run->keyValuePairs.end()) {
        InteractionList& list = *found->second;
        list.erase(std::remove(list.begin(), list.end(), interaction), list.end());
    }
}

std::string InteractablePrefab::GetName(TriggerInteraction* interaction) {
    Build();
    if (interaction == nullptr ||
        _run->keyValuePairs.find(interaction->name()) == _run->keyValuePairs.end()) {
        return {};
    }
    return interaction->name();
}

std::shared_ptr<InteractionList> InteractablePrefab::GetTriggerInteraction(const std::string& name) {
    Build();
    const auto found = _run->keyValuePairs.find(name);
    if (found == _run->keyValuePairs.end()) {
        return nullptr;
    }
    InteractionList& list = *found->second;
    // Destroyed entries are dropped here, at the moment of reading, and the rest keep their order.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    return found->second;
}

void RegisterGameInteractablePrefabTypes() {
    platform::RegisterClass<InteractablePrefab, platform::DataAsset>(
        "Tamboro.ZibboGloomfen.InteractablePrefab")
        .Field("prefabs", &InteractablePrefab::prefabs);
}

} // namespace Tamboro::ZibboGloomfen
