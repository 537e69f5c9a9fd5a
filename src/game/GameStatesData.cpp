/*
 * Turns the stored list of states into an id to name table and into separate lists of ids and
 * names. The table is built by Init, or by the first request if Init has not run; the two lists
 * are built from it on demand. GetStatesOf reads typeData directly and needs none of this.
 */
#include "game/GameStatesData.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void GameStatesData::Init() {
    _statesName.clear();
    for (const ZibboGloomfen::GUID& state : states) {
        AddIdName(_statesName, state.id, state.name, name());
    }
    _built = true;
    // Makes the next GetIds rebuild both lists, which would otherwise still show the earlier
    // table.
    _cached = false;
}

const IdNames& GameStatesData::StatesName() {
    if (!_built) {
        Init();
    }
    return _statesName;
}

const std::vector<std::string>& GameStatesData::GetIds() {
    if (!_cached || !_built) {
        // Both lists are filled together, so they come from the same table and one flag covers
        // them.
        _ids = KeysOf(StatesName());
        _names = ValuesOf(StatesName());
        _cached = true;
    }
    return _ids;
}

const std::vector<std::string>& GameStatesData::GetNames() {
    // Called for its side effect of refreshing _names.
    GetIds();
    return _names;
}

// Compares the whole name, so a class does not inherit the entry of its base. The pointer leads
// into typeData and must not be kept across changes to that list.
const std::vector<std::string>* GameStatesData::GetStatesOf(const std::string& fullName) const {
    for (const TypeStates& entry : typeData) {
        if (entry.type == fullName) {
            return &entry.ids;
        }
    }
    return nullptr;
}

void RegisterGameStatesDataTypes() {
    platform::RegisterRecord<GameStatesData::TypeStates>("Tamboro.ZibboGloomfen.GameStatesData.TypeStates")
        .Field("type", &GameStatesData::TypeStates::type)
        .Field("ids", &GameStatesData::TypeStates::ids);
    platform::RegisterClass<GameStatesData, ScriptableOverrideBase>("Tamboro.ZibboGloomfen.GameStatesData")
        .Field("states", &GameStatesData::states)
        .Field("enumCorresp", &GameStatesData::enumCorresp)
        .Field("typeData", &GameStatesData::typeData)
        .Field("defaultState", &GameStatesData::defaultState);
}

} // namespace Tamboro::ZibboGloomfen
