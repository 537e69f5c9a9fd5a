#pragma once

#include "core/AutoLoad.h"
#include "core/ClassName.h"
#include "core/ManagedEnvironment.h"
#include "core/MonoSingletonBase.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/World.h"

#include <mutex>
#include <type_traits>
#include <typeindex>

namespace Tamboro::Tools {

/// A singleton that is a component on a scene object, kept in the environment registry under its
/// class. A lookup takes the first unregistered live copy in the loaded scenes, or copies the
/// template an AutoLoad asset lists, or makes a new object named "[SINGLETON]" + the class name.
/// Every lookup of one T takes T's lock, which is re-entrant on the same thread, so an Init that
/// asks for its own instance sees itself registered.
template <class T> class MonoSingleton : public MonoSingletonBase {
public:
    static T* Instance() { return GetInstance<T>(); }

    /// The instance registered under S (T or a subclass of it), found, loaded or made on demand;
    /// null after the quit flag when none is registered, or when the entry is of another type.
    template <class S> static S* GetInstance() {
        static_assert(std::is_base_of_v<T, S>);
        std::lock_guard guard(_lock);
        auto& registry = ManagedEnvironment::Instance();
        const std::type_index key(typeid(S));
        // A scene unloaded in this frame keeps its objects until the frame ends; the next scene's
        // objects waking meanwhile must find their own instance, not the one that is leaving.
        const auto* registered = dynamic_cast<MonoSingletonBase*>(registry.Get(key));
        if ((registry.Get(key) == nullptr || (registered != nullptr && registered->leaving())) && !quit()) {
            S* instance = FindUnregistered<S>();
            if (instance != nullptr) {
                registry.Set(key, instance);
            } else {
                instance = AutoLoader<S>();
                if (instance == nullptr) {
                    instance = platform::World::Current().CreateObject("")->template AddComponent<S>();
                }
                registry.Set(key, instance);
                instance->sceneObject().SetName("[SINGLETON]" + ShortClassName(key));
            }
            instance->_state->managed = true;
            static_cast<MonoSingletonBase*>(instance)->Init();
        }
        return dynamic_cast<S*>(registry.Get(key));
    }

    /// The registered instance, never found, loaded or made here: null when none is registered
    /// or it is leaving with its scene. For what asks every frame and must not search the world.
    static T* Registered() {
        std::lock_guard guard(_lock);
        auto* registered = dynamic_cast<MonoSingletonBase*>(ManagedEnvironment::Instance().Get(typeid(T)));
        return registered != nullptr && !registered->leaving() ? dynamic_cast<T*>(registered) : nullptr;
    }

protected:
    template <class S> static S* AutoLoader() { return AutoLoad::GetItem<S>(); }

private:
    template <class S> static S* FindUnregistered() {
        for (S* candidate : platform::FindObjectsOfType<S>()) {
            if (!candidate->managedItem() && !candidate->destroyRequested() && !candidate->leaving()) {
                return candidate;
            }
        }
        return nullptr;
    }

    static inline std::recursive_mutex _lock;
};

} // namespace Tamboro::Tools
