#pragma once

#include "core/GUIDs.h"
#include "core/ScriptableOverride.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// The toolkit's table of whole-screen modes: the state ids with their names, the ids in the order
/// of a project's enumeration, the state at start, and for each kind of state-aware component the
/// states in which it works. A project derives its own table from it.
class GameStatesDatabase : public ScriptableOverride<GameStatesDatabase> {
public:
    struct TypeStates {
        /// The full dotted registered name of a StateAble class, exactly.
        std::string type;
        std::vector<std::string> ids;
    };

    GUIDs states;
    std::vector<std::string> enumCorresp;
    std::vector<TypeStates> typeData;
    std::string defaultState;

    void Init() override;
    /// The ids of the first entry for this full class name; null when it is not listed.
    const std::vector<std::string>* GetStatesOf(const std::string& type) const;
    const std::vector<std::string>& GetIds() { return states.GetIds(); }
    const std::vector<std::string>& GetNames() { return states.GetNames(); }

protected:
    GameStatesDatabase() = default;
    GameStatesDatabase(const GameStatesDatabase& other) = default;

    /// The place of the id in enumCorresp, or -1.
    int EnumCorresp(const std::string& state) const;
};

} // namespace Tamboro::Tools
