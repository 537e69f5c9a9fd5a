#include "core/CoroutineHolder.h"

#include "core/ManagedEnvironment.h"
#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

namespace Tamboro::Tools {
namespace {

// The runner ends only with its holder: when the engine shuts down, or when the holder is closed
// or destroyed.
struct RunnerEnd {
    ~RunnerEnd() { ended(); }
    void (*ended)();
};

} // namespace

platform::RoutineHandle CoroutineHolder::HoldCoroutine(platform::Routine routine) {
    CoroutineHolder* holder = Instance();
    if (holder == nullptr) {
        return {};
    }
    return holder->StartRoutine(std::move(routine));
}

bool CoroutineHolder::StartRunner() {
    HoldCoroutine(BaseCoroutine());
    return _running;
}

void CoroutineHolder::Init() {
    platform::DontDestroyOnLoad(sceneObject());
}

// The holder's routines were stopped just before; the runner starts again on the next holder,
// which is made now (the registry lets go of this one first), so its first pass is next frame's.
void CoroutineHolder::OnDestroy() {
    MonoSingletonBase::OnDestroy();
    ManagedEnvironment::Instance().Forget(typeid(CoroutineHolder), this);
    if (!_running && !quit() && _enumerators.count() > 0) {
        HoldCoroutine(BaseCoroutine());
    }
}

platform::Routine CoroutineHolder::BaseCoroutine() {
    if (_running) {
        co_return;
    }
    _running = true;
    const RunnerEnd end{[] {
        _running = false;
        if (quit()) {
            _enumerators.Clear();
        }
    }};
    for (;;) {
        co_await platform::WaitForNextFrame{};
        _enumerators.RunPass();
    }
}

void RegisterCoroutineHolderTypes() {
    platform::RegisterClass<CoroutineHolder, MonoSingletonBase>("Tamboro.Tools.CoroutineHolder");
}

} // namespace Tamboro::Tools
