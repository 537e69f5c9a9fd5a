#pragma once

#include "core/Singleton.h"
#include "game/GameStatesData.h"
#include "platform/object/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Tamboro::ZibboGloomfen {

class StateAble;

/// The game's one global state and the components registered for each state. Made on first use
/// from the default state table and kept until the engine ends, so the state carries over between
/// scenes; a game started again begins from the table's default state.
class GameStates : public Tools::Singleton<GameStates> {
public:
    std::string currentState;
    /// Per state id, the components registered for it, in registration order.
    std::unordered_map<std::string, std::vector<platform::Ref<StateAble>>> objects;

    /// The state table in use; null when the game ships none. When the resource store has freed
    /// it, the default table is taken again and the state and registrations carry on.
    GameStatesData* gameStateData();

    /// Disables the components of the current state, then enables those of the new one; entries
    /// found destroyed on the way are dropped. An id the table does not have is logged and
    /// refused.
    void ChangeState(const std::string& newState);
    /// Adds the component to each listed state it is not in yet; unknown ids are skipped.
    void Register(StateAble* obj, const std::vector<std::string>* states);
    void Unregister(StateAble* obj, const std::vector<std::string>* states);

    /// The instance when one was made, without making one.
    static GameStates* Existing();

protected:
    void Init() override;

private:
    void Adopt(GameStatesData& data);
    template <class Hook> void Walk(const std::string& state, const Hook& hook);
    template <class Change>
    void ForEachList(StateAble* obj, const std::vector<std::string>* states, const Change& change);

    platform::Ref<GameStatesData> _gameStateData;
};

} // namespace Tamboro::ZibboGloomfen
