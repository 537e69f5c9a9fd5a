#include "core/MonoSingletonBase.h"

#include "core/ManagedEnvironment.h"
#include "core/TypeRegistrations.h"
#include "platform/engine/Engine.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

namespace Tamboro::Tools {

std::uint64_t MonoSingletonBase::_quitEngine = 0;

bool MonoSingletonBase::quit() {
    // Having no engine counts as quitting; a new engine's differing serial clears the state
    // without a reset.
    return !platform::Engine::HasCurrent() || platform::Engine::Current().serial() == _quitEngine;
}

void MonoSingletonBase::SetQuit() {
    if (platform::Engine::HasCurrent()) {
        _quitEngine = platform::Engine::Current().serial();
    }
}

void MonoSingletonBase::OnClose() {
    // One whose scene was unloaded is already on its way out with its object.
    if (_state->destroyed) {
        return;
    }
    platform::Destroy(this);
}

void MonoSingletonBase::Start() {
    auto& registry = ManagedEnvironment::Instance();
    // The most derived class is the key, so each subclass has its own entry.
    const std::type_index type(typeid(*this));
    IEnvironmentObject* registered = registry.Get(type);
    const auto* leavingOne = dynamic_cast<const MonoSingletonBase*>(registered);
    if (registered == nullptr || (leavingOne != nullptr && leavingOne != this && leavingOne->leaving())) {
        registry.Set(type, this);
        // Set before Init, so that code run from there already sees this component as managed.
        _state->managed = true;
        Init();
    } else if (registered != this) {
        Deinit();
    }
}

void MonoSingletonBase::OnDestroy() {
    // Marked before Deinit, so lookups made from there already see it as leaving.
    _state->destroyed = true;
    Deinit();
}

void MonoSingletonBase::OnApplicationQuit() {
    SetQuit();
}

void RegisterMonoSingletonBaseTypes() {
    platform::RegisterClass<MonoSingletonBase, platform::Behaviour>("Tamboro.Tools.MonoSingletonBase");
}

} // namespace Tamboro::Tools
