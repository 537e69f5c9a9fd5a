#pragma once

#include "platform/object/Behaviour.h"

#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// A component that works only in some of the game's states: those the state table lists for
/// its own class (by its full registered name, so a subclass is looked up under its own name).
/// It registers when it starts and is switched off and on by the changes of state; registering
/// does not apply the current state.
class StateAble : public platform::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    /// `to` is the state being entered.
    virtual void OnStateDisable(const std::string& to);
    /// `to` is the state that was left.
    virtual void OnStateEnable(const std::string& to);

    /// The states the table lists for this component's class; null when it lists none.
    const std::vector<std::string>* GetStates() const;

protected:
    StateAble() = default;
    StateAble(const StateAble& other) = default;
};

} // namespace Tamboro::ZibboGloomfen
