#pragma once

#include "animation/GameStatesDatabase.h"
#include "core/Singleton.h"
#include "platform/object/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Tamboro::Tools {

class StateAble;

/// The toolkit's current whole-screen mode and the components registered for each mode. Made on
/// first use from the default GameStatesDatabase; without one it holds no modes and every
/// state-aware component stays off.
class GameStates : public Singleton<GameStates> {
public:
    std::string currentState;
    /// Per state id, the components registered for it, in registration order.
    std::unordered_map<std::string, std::vector<platform::Ref<StateAble>>> objects;

    /// The database in use; null when the resources have none.
    GameStatesDatabase* gameStateData() const { return _gameStateData.get(); }

    /// Disables the components of the current state, then enables those of the new one (one
    /// listed for both is disabled and enabled again); destroyed entries are dropped on the way.
    /// An id the database does not have is logged and refused.
    void ChangeState(const std::string& newState);
    /// Adds the component to each listed, known state it is not in yet, then applies the current
    /// state to it.
    void Register(StateAble* component, const std::vector<std::string>* states);
    void Unregister(StateAble* component, const std::vector<std::string>* states);
    /// Enables the component when its class works in the current state, else disables it.
    void RefreshState(StateAble* component);

    /// The instance when one was made, without making one.
    static GameStates* Existing();

protected:
    void Init() override;

private:
    template <class Hook> void Walk(const std::string& state, const Hook& hook);

    platform::Ref<GameStatesDatabase> _gameStateData;
};

} // namespace Tamboro::Tools
