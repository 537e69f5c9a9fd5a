#pragma once

#include "platform/object/Behaviour.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// A component that works only in the toolkit modes its class is listed for (by its full
/// registered name). It registers when it starts, which applies the current mode at once, and
/// leaves when destroyed; a class the database does not list registers for nothing and is off.
class StateAble : public platform::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    /// `newState` is the mode being entered.
    virtual void OnStateDisable(const std::string& newState);
    /// `oldState` is the mode that was left.
    virtual void OnStateEnable(const std::string& oldState);

    /// The modes the database lists for this component's class; empty without a database.
    std::vector<std::string> GetStates() const;

protected:
    StateAble() = default;
    StateAble(const StateAble& other) = default;
};

} // namespace Tamboro::Tools
