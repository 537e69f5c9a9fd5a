#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// A register of the back-key stack: it is pushed on the Exit stack when enabled, and a back
/// press that reaches it (it is popped first) calls its ToResolve.
class IBackButtonRegister : public platform::Behaviour {
public:
    IBackButtonRegister() = default;
    IBackButtonRegister(const IBackButtonRegister&) = default;

    /// What a back press does.
    virtual void ToResolve() = 0;
    void OnEnable() override;
    /// A freed register can never be resolved, so it leaves the stack with its object.
    void OnDestroy() override;

protected:
    void PushOnStack();
    void RemoveFromStack();
};

} // namespace Tamboro::Tools
