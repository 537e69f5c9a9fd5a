/*
 * Answers which states a class is listed for and where a state id stands in the project's order,
 * and registers the table's fields under their dotted names. Both lookups are linear searches that
 * stop at the first match.
 */
#include "animation/GameStatesDatabase.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::Tools {

void GameStatesDatabase::Init() {
    states.Init();
}

// The pointer leads into typeData, so it holds only until that vector changes. A listed class with
// no ids gives a non-null pointer to an empty vector.
const std::vector<std::string>* GameStatesDatabase::GetStatesOf(const std::string& type) const {
    for (const TypeStates& entry : typeData) {
        if (entry.type == type) {
            return &entry.ids;
        }
    }
    return nullptr;
}

// With enumCorresp holding "a" and "b", "b" gives 1 and "c" gives -1.
int GameStatesDatabase::EnumCorresp(const std::string& state) const {
    const auto found = std::find(enumCorresp.begin(), enumCorresp.end(), state);
    return found == enumCorresp.end() ? -1 : static_cast<int>(found - enumCorresp.begin());
}

void RegisterGameStatesDatabaseTypes() {
    platform::RegisterRecord<GameStatesDatabase::TypeStates>("Tamboro.Tools.GameStatesDatabase.TypeStates")
        .Field("type", &GameStatesDatabase::TypeStates::type)
        .Field("ids", &GameStatesDatabase::TypeStates::ids);
    platform::RegisterClass<GameStatesDatabase, ScriptableOverrideBase>("Tamboro.Tools.GameStatesDatabase")
        .Field("states", &GameStatesDatabase::states)
        .Field("enumCorresp", &GameStatesDatabase::enumCorresp)
        .Field("typeData", &GameStatesDatabase::typeData)
        .Field("defaultState", &GameStatesDatabase::defaultState);
}

} // namespace Tamboro::Tools
