#pragma once

#include "game/GUID.h"
#include "game/IdNameTable.h"
#include "game/ScriptableOverride.h"

#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The state table: the game's states, the state for each value of MainStatesEnum, the state
/// the game starts in, and the states in which each StateAble class works. Only its subclasses
/// are made (MainStates).
class GameStatesData : public ScriptableOverride<GameStatesData> {
public:
    struct TypeStates {
        /// The full dotted registered name of a StateAble class, exactly.
        std::string type;
        std::vector<std::string> ids;
    };

    std::vector<ZibboGloomfen::GUID> states;
    /// The state id for each MainStatesEnum value, indexed by the value.
    std::vector<std::string> enumCorresp;
    std::vector<TypeStates> typeData;
    std::string defaultState;

    void Init() override;

    /// State id to name, in the order of `states`.
    const IdNames& StatesName();
    const std::vector<std::string>& GetIds();
    const std::vector<std::string>& GetNames();
    /// The state ids of the first entry for this full class name; null when it is not listed.
    const std::vector<std::string>* GetStatesOf(const std::string& fullName) const;

protected:
    GameStatesData() = default;
    GameStatesData(const GameStatesData& other) = default;

private:
    IdNames _statesName;
    bool _built = false;
    std::vector<std::string> _ids;
    std::vector<std::string> _names;
    bool _cached = false;
};

} // namespace Tamboro::ZibboGloomfen
