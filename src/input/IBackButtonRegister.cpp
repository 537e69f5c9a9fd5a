#include "input/IBackButtonRegister.h"

#include "input/Exit.h"
#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void IBackButtonRegister::OnEnable() {
    PushOnStack();
}

void IBackButtonRegister::OnDestroy() {
    RemoveFromStack();
}

void IBackButtonRegister::PushOnStack() {
    if (Exit* exit = Exit::Instance()) {
        exit->Add(this);
    }
}

void IBackButtonRegister::RemoveFromStack() {
    // No stack is made only to remove something from it, least of all while quitting.
    if (Exit* exit = Exit::Existing()) {
        exit->UnRegister(this);
    }
}

void RegisterIBackButtonRegisterTypes() {
    platform::RegisterClass<IBackButtonRegister, platform::Behaviour>("Tamboro.Tools.IBackButtonRegister");
}

} // namespace Tamboro::Tools
