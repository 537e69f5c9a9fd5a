/*
 * Holds the current state and, per state id, the components to notify when it changes. Init takes
 * the default table, whose ids become the keys of objects; those keys decide which states
 * ChangeState accepts and which ids Register and Unregister act on. ChangeState then walks the
 * list of the old state and that of the new one.
 */
#include "game/GameStates.h"

#include "core/Extensions/Extensions_IList.h"
#include "core/ManagedEnvironment.h"
#include "game/StateAble.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void GameStates::Init() {
    GameStatesData* data = GameStatesData::GetDefaultData();
    // Without a table, objects gets no keys here, so ChangeState refuses new ids and Register adds
    // nothing.
    if (data == nullptr) {
        platform::Log::Error("GameStates: no state table (GameStatesData) in the resources; states stay off");
        return;
    }
    currentState = data->defaultState;
    Adopt(*data);
}

void GameStates::Adopt(GameStatesData& data) {
    _gameStateData = &data;
    for (const std::string& id : data.GetIds()) {
        // Creates an empty list for a new id and leaves an existing one as it is, so adopting a
        // table again keeps the registrations.
        objects[id];
    }
}

GameStatesData* GameStates::gameStateData() {
    // The Ref is empty when no table was found or the table has been freed. currentState is left
    // alone here; only Init sets it from the table.
    if (!_gameStateData) {
        if (GameStatesData* data = GameStatesData::GetDefaultData()) {
            Adopt(*data);
        }
    }
    return _gameStateData.get();
}

GameStates* GameStates::Existing() {
    return dynamic_cast<GameStates*>(Tools::ManagedEnvironment::Instance().Get(typeid(GameStates)));
}

template <class Hook> void GameStates::Walk(const std::string& state, const Hook& hook) {
    if (const auto found = objects.find(state); found != objects.end()) {
        Tools::Extensions::Extensions_IList::ForEachPresent(found->second, hook);
    }
}

void GameStates::ChangeState(const std::string& newState) {
    if (newState == currentState) {
        return;
    }
    // Checked before any hook runs, so a refused id leaves the components as they were.
    if (objects.find(newState) == objects.end()) {
        platform::Log::Error("GameStates: unknown state '" + newState + "'; the state stays '" +
                             currentState + "'");
        return;
    }
    // These hooks still see the old currentState and receive the id being entered; the enable
    // hooks below see the new one and receive the id that was left.
    Walk(currentState, [&](StateAble& entry) { entry.OnStateDisable(newState); });
    // A copy, because the next line overwrites currentState.
    const std::string oldState = currentState;
    currentState = newState;
    Walk(currentState, [&](StateAble& entry) { entry.OnStateEnable(oldState); });
}

// Ids that are not keys of the table are passed over.
template <class Change>
void GameStates::ForEachList(StateAble* obj, const std::vector<std::string>* states, const Change& change) {
    // A null list, such as GetStatesOf gives for a class that is not listed, changes nothing.
    if (obj == nullptr || states == nullptr) {
        return;
    }
    for (const std::string& id : *states) {
        if (const auto found = objects.find(id); found != objects.end()) {
            change(found->second);
        }
    }
}

void GameStates::Register(StateAble* obj, const std::vector<std::string>* states) {
    ForEachList(obj, states, [obj](auto& list) {
        // A component listed twice would get its hooks twice on each change.
        if (std::find(list.begin(), list.end(), obj) == list.end()) {
            list.emplace_back(obj);
        }
    });
}

void GameStates::Unregister(StateAble* obj, const std::vector<std::string>* states) {
    ForEachList(obj, states,
                [obj](auto& list) { list.erase(std::remove(list.begin(), list.end(), obj), list.end()); });
}

} // namespace Tamboro::ZibboGloomfen
