#pragma once

#include "core/IEnvironmentObject.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <cstdint>
#include <typeindex>

namespace Tamboro::Tools {

/// The base of singletons that are components on scene objects (see MonoSingleton). Subclasses
/// that override Start, OnDestroy or OnApplicationQuit call these versions.
class MonoSingletonBase : public platform::Behaviour, public IEnvironmentObject {
public:
    /// True once this component has been registered as the instance of its type. A copy has
    /// not been, whatever its original was.
    bool managedItem() const { return _state->managed; }

    /// Set when the running engine starts quitting: from then on no singleton component is
    /// searched for or created. A later engine in the same process starts with it clear.
    static bool quit();
    static void SetQuit();

    /// Its OnDestroy has run (its scene was unloaded in this frame) and only its memory waits for
    /// the end of the frame: a lookup must not hand it out meanwhile.
    bool leaving() const { return _state->destroyed; }

    /// Destroys this component (not its object).
    void OnClose() override;
    /// Registers this component under its own class unless another one already is; a duplicate
    /// is deinitialised.
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    template <class T> friend class MonoSingleton;

    /// Runs once, when the component becomes the registered instance.
    virtual void Init() {}
    /// Runs when a duplicate starts and when the component is destroyed; subclasses that can
    /// meet duplicates destroy themselves here.
    virtual void Deinit() {}

private:
    struct Registration {
        bool managed = false;
        bool destroyed = false;
    };

    static std::uint64_t _quitEngine;
    platform::RunState<Registration> _state;
};

} // namespace Tamboro::Tools
