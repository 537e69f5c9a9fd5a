#pragma once

#include "core/MonoSingleton.h"
#include "core/StackList.h"
#include "input/IBackButtonRegister.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

namespace Tamboro::Tools {

/// The back key (escape, or a device's back or cancel button): each press pops the newest
/// register of the stack and resolves it; with an empty stack it quits the game through the
/// engine's shutdown. It outlives scene loads, so the key works in every scene; registers whose
/// objects were freed are passed over. A press while the screen is covered (a navigation block
/// holds) does nothing.
class Exit : public MonoSingleton<Exit> {
public:
    /// Logs each step.
    bool isVerbose = false;

    Exit() = default;
    Exit(const Exit&) = default;

    /// The registered instance if there is one; never makes one.
    static Exit* Existing();

    void Add(IBackButtonRegister* toRegister);
    /// Removes it wherever it stands.
    void UnRegister(IBackButtonRegister* toUnRegister);
    /// Pops and resolves it when it is on top; otherwise nothing.
    void ClickAutoResolve(IBackButtonRegister* toUnRegister);
    void ListAllRegisterBack();
    /// Logs "Exit application by user request." and quits.
    static void ExitApps();
    virtual void Execute();

    /// The registers, oldest first; freed ones read null.
    const StackList<platform::Ref<IBackButtonRegister>>& toInterract() const { return *_toInterract; }

    void LateUpdate() override;

protected:
    void Init() override;

private:
    void Verbose(const std::string& message) const;
    void DropFreedOnTop();

    platform::RunState<StackList<platform::Ref<IBackButtonRegister>>> _toInterract;
};

/// A quit button.
class ExitApps : public platform::Behaviour {
public:
    virtual void Execute();
};

} // namespace Tamboro::Tools
