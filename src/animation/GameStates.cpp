/*
 * Keeps the current game state and, for each known state, the list of components to notify about
 * it. Init must fill the map from the default database first, because Register and ChangeState
 * accept no state that is missing from it. ChangeState tells the old state's components and then
 * the new one's, while RefreshState brings a single component in line with the current state.
 */
#include "animation/GameStates.h"

#include "animation/StateAble.h"
#include "core/Extensions/Extensions_IList.h"
#include "core/ManagedEnvironment.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::Tools {

void GameStates::Init() {
    GameStatesDatabase* data = GameStatesDatabase::GetDefaultData();
    if (data == nullptr) {
        return;
    }
    _gameStateData = data;
    currentState = data->defaultState;
    for (const std::string& id : data->GetIds()) {
        // The index operator creates an empty list for a new identifier and leaves an existing
        // list as it is.
        objects[id];
    }
}

GameStates* GameStates::Existing() {
    return dynamic_cast<GameStates*>(ManagedEnvironment::Instance().Get(typeid(GameStates)));
}

template <class Hook> void GameStates::Walk(const std::string& state, const Hook& hook) {
    // A state without an entry is passed over without creating one.
    if (const auto found = objects.find(state); found != objects.end()) {
        Extensions::Extensions_IList::ForEachPresent(found->second, hook);
    }
}

void GameStates::ChangeState(const std::string& newState) {
    if (newState == currentState) {
        return;
    }
    if (objects.find(newState) == objects.end()) {
        platform::Log::Error("toolkit states: unknown state '" + newState + "'; the state stays '" +
                             currentState + "'");
        return;
    }
    Walk(currentState, [&](StateAble& entry) { entry.OnStateDisable(newState); });
    // The disable hooks have run while currentState still held the old state; the enable hooks see
    // the new one and get the old through this copy. A component listed under both gets both
    // calls.
    const std::string previous = currentState;
    currentState = newState;
    Walk(currentState, [&](StateAble& entry) { entry.OnStateEnable(previous); });
}

void GameStates::Register(StateAble* component, const std::vector<std::string>* states) {
    if (component == nullptr || states == nullptr) {
        return;
    }
    for (const std::string& id : *states) {
        if (const auto found = objects.find(id); found != objects.end()) {
            auto& list = found->second;
            // Registering twice, or naming a state twice, must not make a hook run twice per
            // change.
            if (std::find(list.begin(), list.end(), component) == list.end()) {
                list.emplace_back(component);
            }
        }
    }
    // The component gets a hook at once instead of waiting for the next change. Unregister calls
    // none.
    RefreshState(component);
}

void GameStates::Unregister(StateAble* component, const std::vector<std::string>* states) {
    if (component == nullptr || states == nullptr) {
        return;
    }
    for (const std::string& id : *states) {
        if (const auto found = objects.find(id); found != objects.end()) {
            auto& list = found->second;
            list.erase(std::remove(list.begin(), list.end(), component), list.end());
        }
    }
}

void GameStates::RefreshState(StateAble* component) {
    GameStatesDatabase* data = gameStateData();
    const platform::ClassInfo* info =
        component != nullptr ? platform::ClassRegistry::Get().Of(*component) : nullptr;
    if (data == nullptr || info == nullptr) {
        return;
    }
    // A type may have several entries, so the search goes on until one contains the current state.
    // The database decides here, not the list given to Register.
    for (const GameStatesDatabase::TypeStates& entry : data->typeData) {
        if (entry.type != info->fullName) {
            continue;
        }
        if (std::find(entry.ids.begin(), entry.ids.end(), currentState) != entry.ids.end()) {
            component->OnStateEnable(currentState);
            return;
        }
    }
    // Reached when no entry of this type lists the current state, including a type with no entry
    // at all.
    component->OnStateDisable(currentState);
}

} // namespace Tamboro::Tools
