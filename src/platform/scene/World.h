#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class RoutineScheduler;

/// Every scene and object of a running engine, and the lifecycle of their behaviours.
/// Objects kept across scene loads live in the scene named "DontDestroyOnLoad".
class World {
public:
    explicit World(RoutineScheduler& routines);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    Scene& CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    /// Destroys the scene's objects now (OnDisable, then OnDestroy) and forgets it.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    Scene& activeScene() const { return *_activeScene; }
    void SetActiveScene(Scene& scene);
    Scene& dontDestroyOnLoadScene() const { return *_keptScene; }

    SceneObject* CreateObject(std::string name, Scene* scene = nullptr);
    /// Moves detached trees to the root of a scene, then wakes them in order.
    void Attach(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
    SceneObject* Attach(std::unique_ptr<SceneObject> root, Scene& scene);

    /// Destruction at the end of the frame (OnDisable, then OnDestroy, children too).
    void Destroy(Object* object);
    void DontDestroyOnLoad(SceneObject& object);

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        ForEachObject([&](SceneObject& object) {
            if (includeInactive || object.activeInHierarchy()) {
                for (auto* found : object.GetComponents<T>()) {
                    result.push_back(found);
                }
            }
        });
        return result;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* result = nullptr;
        ForEachObject([&](SceneObject& object) {
            if (result == nullptr && (includeInactive || object.activeInHierarchy())) {
                result = object.GetComponent<T>();
            }
        });
        return result;
    }
    /// Every object of every scene, depth first in hierarchy order.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    RoutineScheduler& routines() const { return _routines; }

    // Frame phases, called by the engine in its frame order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestroys();
    void RunApplicationQuit();
    void DestroyEverything();

    // Lifecycle, called by scene objects and behaviours.
    void OnActivated(SceneObject& object);
    void OnDeactivated(SceneObject& object);
    void OnComponentAdded(SceneObject& object, Component& component);
    void OnEnabledChanged(Behaviour& behaviour);
    void Register(SceneObject& tree);
    /// Called once by a behaviour whose class has no Update (or LateUpdate) of its own.
    void StopUpdating(Behaviour& behaviour);
    void StopLateUpdating(Behaviour& behaviour);

private:
    void Enable(Behaviour& behaviour);
    /// Awake once, then OnEnable when the object is still active (Awake may deactivate it).
    void WakeAndEnable(SceneObject& object, Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void Schedule(Behaviour& behaviour);
    void Unschedule(Behaviour& behaviour);
    void Unlist(std::vector<Behaviour*>& list, int& slot);
    void CompactSchedules();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void RunDestroyHooks(SceneObject& object);
    /// Stops the behaviour's routines; one that never started any costs nothing.
    void StopRoutines(Behaviour& behaviour);
    void List(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void UnregisterTree(SceneObject& tree);
    void CompactBehaviours();

    RoutineScheduler& _routines;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _keptScene = nullptr;
    int _nextSceneHandle = 1;
    std::vector<Behaviour*> _behaviours;
    bool _behavioursDirty = false;
    std::vector<Behaviour*> _updateList;
    std::vector<Behaviour*> _lateUpdateList;
    bool _schedulesDirty = false;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<Object>> _pendingDestroys;
    std::vector<std::unique_ptr<SceneObject>> _fallenObjects;
    std::vector<std::unique_ptr<Component>> _fallenComponents;
};

/// Shorthands for the running engine's world.
void Destroy(Object* object);
void DontDestroyOnLoad(SceneObject& object);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

} // namespace platform
