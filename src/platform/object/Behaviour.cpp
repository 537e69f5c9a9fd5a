/*
 * Passes a behaviour's changes on to the world its object is in, which keeps the update schedule
 * and runs the routines. Without an object or a world, enabling only stores the flag, stopping
 * does nothing and starting a routine is refused.
 */
#include "platform/object/Behaviour.h"

#include "platform/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/World.h"

namespace platform {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (!attached()) {
        return;
    }
    if (World* owner = sceneObject().world()) {
        owner->OnEnabledChanged(*this);
    }
}

// Reached only when a class has no Update of its own or its override calls this one.
void Behaviour::Update() {
    if (World* owner = sceneObject().world()) {
        owner->StopUpdating(*this);
    }
}

void Behaviour::LateUpdate() {
    if (World* owner = sceneObject().world()) {
        owner->StopLateUpdating(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // `attached()` comes first because `sceneObject()` dereferences a pointer that is null until
    // then.
    World* owner = attached() ? sceneObject().world() : nullptr;
    if (owner == nullptr || !sceneObject().activeInHierarchy() || destroyRequested()) {
        Log::Error("routine couldn't be started because the object '" + name() + "' is inactive");
        return {};
    }
    // Set before the start, since the routine's first step already runs inside it.
    _ranRoutines = true;
    return owner->routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (World* owner = attached() ? sceneObject().world() : nullptr) {
        owner->routines().Stop(handle);
    }
}

void Behaviour::StopAllRoutines() {
    if (World* owner = attached() ? sceneObject().world() : nullptr) {
        owner->routines().StopAll(this);
    }
}

void RegisterBehaviourTypes() {
    RegisterClass<Behaviour, Component>("Behaviour");
}

} // namespace platform
