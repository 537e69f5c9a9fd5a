#pragma once

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace platform {

/// A component with an enabled flag and the engine's hooks. The world calls the hooks:
/// Awake once, when its object is first active in the hierarchy; OnEnable and OnDisable on every
/// change of effective activity; Start once before the first Update; OnDestroy when destroyed
/// after having woken.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}

    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy, with OnEnable delivered.
    bool isActiveAndEnabled() const { return _live; }

    /// Starts a routine owned by this behaviour; its first step runs inside this call. Routines
    /// end when the object is deactivated or destroyed. Starting one on an inactive object is
    /// refused with a logged error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// The base versions take the behaviour off the world's per-frame schedule, so classes
    /// without their own Update or LateUpdate cost nothing per frame. Overrides need not call them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _pendingStart = false;
    /// Its place in the world's list of behaviours; -1 when not in it.
    int _behaviourSlot = -1;
    bool _updateUnused = false;
    bool _lateUpdateUnused = false;
    bool _ranRoutines = false;
    int _updateSlot = -1;
    int _lateUpdateSlot = -1;
};

} // namespace platform
