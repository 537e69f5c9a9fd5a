/*
 * Keeps a stack of back-key registers and gives each back press to the newest live one. Registers
 * push and remove themselves through Add and UnRegister; LateUpdate watches the key, pops the top
 * and resolves it, or calls Execute when nothing is left. Entries do not keep their objects alive,
 * so freed ones are cleared off the top before it is read.
 */
#include "input/Exit.h"

#include "input/TypeRegistrations.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/NavigationBlock.h"

namespace Tamboro::Tools {

namespace {
// Accepts null and unattached registers, so log lines can be built before the pointer is checked.
std::string NameOf(const IBackButtonRegister* registrant) {
    return registrant != nullptr && registrant->attached() ? registrant->sceneObject().name() : "(none)";
}
} // namespace

// A lookup that finds nothing gives null, and the cast passes that null on.
Exit* Exit::Existing() {
    return dynamic_cast<Exit*>(ManagedEnvironment::Instance().Get(typeid(Exit)));
}

void Exit::Init() {
    MonoSingletonBase::Init();
    platform::DontDestroyOnLoad(sceneObject());
}

void Exit::Verbose(const std::string& message) const {
    if (isVerbose) {
        platform::Log::Message(message);
    }
}

// Makes no duplicate check of its own; null is dropped here, so a null entry in the stack means a
// freed register.
void Exit::Add(IBackButtonRegister* toRegister) {
    if (toRegister == nullptr) {
        return;
    }
    Verbose("Add " + NameOf(toRegister) + " to the exit stack.");
    _toInterract->Push(platform::Ref<IBackButtonRegister>(toRegister));
}

void Exit::UnRegister(IBackButtonRegister* toUnRegister) {
    Verbose("try Remove " + NameOf(toUnRegister));
    const platform::Ref<IBackButtonRegister> ref(toUnRegister);
    if (toUnRegister != nullptr && _toInterract->Contains(ref)) {
        Verbose("Remove " + NameOf(toUnRegister) + " to the exit stack.");
        _toInterract->Remove(ref);
    } else {
        Verbose("Try to remove " + NameOf(toUnRegister) + " from the exit stack, but wasn't on top.");
    }
}

void Exit::DropFreedOnTop() {
    // The count is tested first, so Peek is not reached on an empty stack. Freed entries below a
    // live one stay until they surface.
    while (_toInterract->Count() > 0 && !_toInterract->Peek()) {
        _toInterract->Pop();
    }
}

void Exit::ClickAutoResolve(IBackButtonRegister* toUnRegister) {
    // Without this, a freed entry above the register would make it look as if it were not on top.
    DropFreedOnTop();
    if (toUnRegister == nullptr || _toInterract->Count() == 0 || _toInterract->Peek().get() != toUnRegister) {
        return;
    }
    // Popped before resolving, so a ToResolve that registers something new does not have its entry
    // popped instead.
    _toInterract->Pop();
    toUnRegister->ToResolve();
}

void Exit::ListAllRegisterBack() {
    for (const auto& registrant : *_toInterract) {
        platform::Log::Message(NameOf(registrant.get()));
    }
}

void Exit::ExitApps() {
    platform::Log::Message("Exit application by user request.");
    if (platform::Engine::HasCurrent()) {
        platform::Engine::Current().Quit();
    }
}

void Exit::Execute() {
    ExitApps();
}

void Exit::LateUpdate() {
    const platform::Input& input = platform::Input::Current();
    const bool escape = input.GetKeyDown(platform::Key::Escape);
    if (!escape && !input.GetButtonDown("Cancel")) {
        return;
    }
    // Tested only after a press is seen, so the message is logged once per press and not each
    // frame.
    if (platform::NavigationBlock::Held()) {
        Verbose("The screen is covered: the back key is passed over.");
        return;
    }
    Verbose(std::string("Catch ") + (escape ? "Escape" : "Cancel") + " key. Try to go back.");
    DropFreedOnTop();
    if (_toInterract->Count() == 0) {
        Execute();
        return;
    }
    // Not null: the freed entries on top were just dropped and the count is above zero.
    IBackButtonRegister* top = _toInterract->Pop().get();
    Verbose("Go back with " + NameOf(top));
    top->ToResolve();
}

void ExitApps::Execute() {
    Exit::ExitApps();
}

void RegisterExitTypes() {
    platform::RegisterClass<Exit, MonoSingletonBase>("Tamboro.Tools.Exit")
        .Field("isVerbose", &Exit::isVerbose)
        .Operation("Execute", &Exit::Execute)
        .Operation("ListAllRegisterBack", &Exit::ListAllRegisterBack)
        .Operation("ClickAutoResolve", &Exit::ClickAutoResolve);
    platform::RegisterClass<ExitApps, platform::Behaviour>("Tamboro.Tools.ExitApps")
        .Operation("Execute", &ExitApps::Execute);
}

} // namespace Tamboro::Tools
