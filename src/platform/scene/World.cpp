/*
 * Owns the scenes and drives the lifecycle of the behaviours in them: Awake and OnEnable on
 * attaching or activation, Start once from a queue, then Update and LateUpdate from flat lists,
 * and finally OnDisable and OnDestroy. Each behaviour stores its slot in these lists, so it can be
 * taken out without a search; removal leaves a null that is closed up later. Destroy only queues,
 * and RunDestroys does the work. Destroyed objects and components are then held in the fallen
 * lists until CompactBehaviours frees them, so code further up the call stack can finish on an
 * object that was destroyed under it.
 */
#include "platform/scene/World.h"

#include "platform/log/Log.h"
#include "platform/object/Prefetch.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace platform {
namespace {

/// Roots apart in a pass for each stage of asking the cache for a tree's pieces.
constexpr std::size_t PrefetchStep = 4;

/// A pass over many trees (an unload, their freeing) touches each one's pieces, which lie in the
/// slabs of their classes; at scale most are out of cache. Asking for them some trees ahead hides
/// most of the wait: first the object, then its list of components, then the components, then
/// their handles, each stage reading only what the one before brought in.
void PrefetchAhead(const std::vector<std::unique_ptr<SceneObject>>& trees, std::size_t current,
                   int direction) {
    // Finds the tree a number of stages ahead in the direction of the walk, or null past the end.
    // Walking backwards from index 99, stage 4 is tree 83, stage 3 is 87, stage 2 is 91 and stage
    // 1 is 95. The test against distance keeps the unsigned subtraction from wrapping.
    const auto at = [&](std::size_t stage) -> const SceneObject* {
        const std::size_t distance = stage * PrefetchStep;
        if (direction < 0) {
            return current >= distance ? trees[current - distance].get() : nullptr;
        }
        return current + distance < trees.size() ? trees[current + distance].get() : nullptr;
    };
    if (const SceneObject* object = at(4)) {
        Prefetch(object);
        Prefetch(reinterpret_cast<const char*>(object) + 64);
    }
    if (const SceneObject* object = at(3)) {
        Prefetch(object->components().data());
    }
    if (const SceneObject* object = at(2)) {
        for (const auto& component : object->components()) {
            Prefetch(component.get());
            Prefetch(reinterpret_cast<const char*>(component.get()) + 64);
        }
    }
    if (const SceneObject* object = at(1)) {
        Prefetch(object->handle().get());
        for (const auto& component : object->components()) {
            Prefetch(component->handle().get());
        }
    }
}

} // namespace

// The scheduler is kept by reference and is still used while the world is destroyed, so it must
// outlive the world.
World::World(RoutineScheduler& routines) : _routines(routines) {
    _activeScene = &CreateScene("Untitled");
    _keptScene = &CreateScene("DontDestroyOnLoad");
}

World::~World() {
    // Run while all members still exist, because the OnDisable and OnDestroy hooks may call back
    // into the world.
    DestroyEverything();
}

World& World::Current() {
    return *Services::Current().world;
}

Scene& World::CreateScene(std::string name, std::string path, int buildIndex) {
    // Scenes are held by unique_ptr, so their addresses stay the same when the vector grows;
    // _activeScene and _keptScene rely on this.
    _scenes.push_back(
        std::make_unique<Scene>(*this, std::move(name), std::move(path), buildIndex, _nextSceneHandle++));
    return *_scenes.back();
}

void World::UnloadScene(Scene& scene) {
    if (&scene == _keptScene) {
        Log::Error("the scene of objects kept across loads cannot be unloaded");
        return;
    }
    // The freed objects wait in the graveyard until the end of the frame: an unload may come from
    // inside an update of the very objects it destroys.
    while (!scene._roots.empty()) {
        // Roots are taken from the back, hence the direction of -1. DestroyNow removes the root
        // from _roots, which is what ends this loop; roots added by a hook meanwhile are destroyed
        // as well.
        PrefetchAhead(scene._roots, scene._roots.size() - 1, -1);
        DestroyNow(*scene._roots.back());
    }
    scene._isLoaded = false;
    const auto found =
        std::find_if(_scenes.begin(), _scenes.end(),
                     [&](const std::unique_ptr<Scene>& candidate) { return candidate.get() == &scene; });
    if (found == _scenes.end()) {
        return;
    }
    // Worked out before the erase, which frees the scene.
    const bool wasActive = _activeScene == &scene;
    _scenes.erase(found);
    if (wasActive) {
        // Like an engine with one scene always active: fall back to the first loaded scene, or a
        // fresh empty one.
        _activeScene = nullptr;
        for (const auto& candidate : _scenes) {
            if (candidate.get() != _keptScene) {
                _activeScene = candidate.get();
                break;
            }
        }
        if (_activeScene == nullptr) {
            _activeScene = &CreateScene("Untitled");
        }
    }
}

void World::SetActiveScene(Scene& scene) {
    // The kept scene is ignored without a message, so new objects do not land in it by default.
    if (&scene != _keptScene) {
        _activeScene = &scene;
    }
}

SceneObject* World::CreateObject(std::string name, Scene* scene) {
    // A null scene means the active one.
    return Attach(SceneObject::CreateDetached(std::move(name)), scene != nullptr ? *scene : *_activeScene);
}

SceneObject* World::Attach(std::unique_ptr<SceneObject> root, Scene& scene) {
    SceneObject* object = root.get();
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::move(root));
    Attach(std::move(roots), scene);
    return object;
}

void World::Attach(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
    // Plain pointers are collected because the roots move into the scene, whose vector may grow
    // again when a hook creates objects; the objects themselves do not move.
    std::vector<SceneObject*> attached;
    for (auto& root : roots) {
        if (root == nullptr) {
            continue;
        }
        root->SetSceneRecursive(&scene);
        // Behaviours are listed before any hook runs, since OnEnabledChanged ignores one without a
        // slot. Null roots were skipped above and leave no trace.
        Register(*root);
        attached.push_back(root.get());
        scene._roots.push_back(std::move(root));
    }
    // Every tree of the batch counts as active before the first hook runs, so an Awake can find
    // objects of the same batch that have not woken yet (a scene loads as one).
    for (SceneObject* object : attached) {
        object->MarkActivity();
    }
    for (SceneObject* object : attached) {
        object->WakeMarked();
    }
}

void World::Register(SceneObject& tree) {
    for (const auto& component : tree._components) {
        // A slot of 0 or more means the behaviour is already listed; a second entry would leave
        // the first one without an owner to clear it.
        if (auto* behaviour = component->AsBehaviour();
            behaviour != nullptr && behaviour->_behaviourSlot < 0) {
            List(*behaviour);
        }
    }
    for (const auto& child : tree._children) {
        Register(*child);
    }
}

void World::List(Behaviour& behaviour) {
    behaviour._behaviourSlot = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&behaviour);
}

void World::OnComponentAdded(SceneObject& object, Component& component) {
    auto* behaviour = component.AsBehaviour();
    if (behaviour == nullptr) {
        return;
    }
    List(*behaviour);
    // On an inactive object the behaviour is only listed; Awake waits until OnActivated reaches
    // it.
    if (object.activeInHierarchy()) {
        WakeAndEnable(object, *behaviour);
    }
}

// Awake depends only on the object being active, so a disabled behaviour still gets it; OnEnable
// also needs _enabled.
void World::WakeAndEnable(SceneObject& object, Behaviour& behaviour) {
    if (!behaviour._awoken) {
        // Set before the call, so an activation triggered from inside Awake does not run it twice.
        behaviour._awoken = true;
        behaviour.Awake();
    }
    // All three are read after Awake, which may have deactivated the object, changed _enabled or
    // already led to Enable.
    if (object.activeInHierarchy() && behaviour._enabled && !behaviour._live) {
        Enable(behaviour);
    }
}

void World::OnActivated(SceneObject& object) {
    // Indexed: a hook may add components to the object it runs on.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        // Checked on every turn, because a hook may deactivate the object halfway; the remaining
        // behaviours then wait for the next activation.
        if (!object.activeInHierarchy()) {
            return;
        }
        auto* behaviour = object._components[i]->AsBehaviour();
        if (behaviour == nullptr || behaviour->destroyRequested()) {
            continue;
        }
        WakeAndEnable(object, *behaviour);
    }
}

void World::Enable(Behaviour& behaviour) {
    behaviour._live = true;
    behaviour.OnEnable();
    // OnEnable may have disabled the behaviour again, so _live is tested anew. A behaviour that
    // has not started stays out of the schedules until RunStarts, which puts Start before its
    // first Update.
    if (behaviour._live && behaviour._started) {
        Schedule(behaviour);
    }
    // The flag keeps one entry per behaviour: enabling, disabling and enabling again before the
    // next RunStarts queues a single Start.
    if (!behaviour._started && !behaviour._pendingStart) {
        behaviour._pendingStart = true;
        _pendingStarts.emplace_back(&behaviour);
    }
}

void World::OnDeactivated(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        auto* behaviour = object._components[i]->AsBehaviour();
        if (behaviour == nullptr) {
            continue;
        }
        // Routines stop for every behaviour here, even one that is not live. Switching off
        // _enabled alone goes through Disable and leaves its routines running.
        StopRoutines(*behaviour);
        if (behaviour->_live) {
            Disable(*behaviour);
        }
    }
}

void World::Disable(Behaviour& behaviour) {
    // Out of the schedules and no longer live before the hook runs, so an OnDisable that enables
    // the behaviour again goes through Enable in full.
    Unschedule(behaviour);
    behaviour._live = false;
    behaviour.OnDisable();
}

void World::Schedule(Behaviour& behaviour) {
    // The slot test makes a second call harmless, and the unused flags keep behaviours without
    // that hook out of the list.
    if (!behaviour._updateUnused && behaviour._updateSlot < 0) {
        behaviour._updateSlot = static_cast<int>(_updateList.size());
        _updateList.push_back(&behaviour);
    }
    if (!behaviour._lateUpdateUnused && behaviour._lateUpdateSlot < 0) {
        behaviour._lateUpdateSlot = static_cast<int>(_lateUpdateList.size());
        _lateUpdateList.push_back(&behaviour);
    }
}

// A listed behaviour leaves a hole, so a list being walked keeps its order; the holes close up
// between walks.
void World::Unlist(std::vector<Behaviour*>& list, int& slot) {
    // The slot is the behaviour's own field, passed by reference; setting it to -1 makes a
    // repeated call do nothing and allows Schedule to list it again.
    if (slot >= 0) {
        list[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        _schedulesDirty = true;
    }
}

void World::Unschedule(Behaviour& behaviour) {
    Unlist(_updateList, behaviour._updateSlot);
    Unlist(_lateUpdateList, behaviour._lateUpdateSlot);
}

void World::StopUpdating(Behaviour& behaviour) {
    // The flag stays set, so enabling the behaviour later does not put it back. Its LateUpdate
    // entry is not affected.
    behaviour._updateUnused = true;
    Unlist(_updateList, behaviour._updateSlot);
}

void World::StopLateUpdating(Behaviour& behaviour) {
    behaviour._lateUpdateUnused = true;
    Unlist(_lateUpdateList, behaviour._lateUpdateSlot);
}

void World::CompactSchedules() {
    if (!_schedulesDirty) {
        return;
    }
    _schedulesDirty = false;
    // Removes the holes in order and renumbers the rest: with A, null, C the list becomes A, C and
    // the slot of C goes from 2 to 1. Must not run during a walk of either list, since entries
    // would shift under the index.
    auto compact = [](std::vector<Behaviour*>& list, int Behaviour::*slot) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->*slot = static_cast<int>(i);
        }
    };
    compact(_updateList, &Behaviour::_updateSlot);
    compact(_lateUpdateList, &Behaviour::_lateUpdateSlot);
}

void World::OnEnabledChanged(Behaviour& behaviour) {
    SceneObject& object = behaviour.sceneObject();
    // On an inactive object nothing needs doing, because OnActivated reads _enabled when its turn
    // comes.
    if (!object.activeInHierarchy() || behaviour._behaviourSlot < 0) {
        return;
    }
    if (behaviour._enabled && !behaviour._live) {
        Enable(behaviour);
    } else if (!behaviour._enabled && behaviour._live) {
        Disable(behaviour);
    }
}

// Only marks and queues; the object stays usable until RunDestroys. The mark also makes a second
// request for the same object a no-op.
void World::Destroy(Object* object) {
    if (object == nullptr || object->destroyRequested()) {
        return;
    }
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("a Transform cannot be destroyed; destroy its object instead (" + object->name() + ")");
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object);
        sceneObject != nullptr && sceneObject->scene() == nullptr) {
        Log::Error("an object outside every scene (a template) cannot be destroyed: " + object->name());
        return;
    }
    // attached() is tested first because sceneObject() is needed to find out whether the component
    // belongs to a template.
    if (auto* component = dynamic_cast<Component*>(object);
        component != nullptr && component->attached() && component->sceneObject().scene() == nullptr) {
        Log::Error("a component of a template cannot be destroyed: " + object->name());
        return;
    }
    object->MarkDestroyRequested();
    _pendingDestroys.emplace_back(object);
}

// Moves the whole tree the object belongs to, so a call on a grandchild takes its root and
// siblings along. No hooks run and the behaviours keep their slots. Templates and trees already
// kept are left alone.
void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (root->scene() == nullptr || root->scene() == _keptScene) {
        return;
    }
    auto owned = root->TakeFromOwner();
    root->SetSceneRecursive(_keptScene);
    _keptScene->_roots.push_back(std::move(owned));
}

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // Visits a parent before its children. The index loops allow the visitor to add children or
    // roots, which are then visited too, but it must not create or unload scenes, as the scene
    // list is walked by iterator.
    std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
        visit(object);
        for (std::size_t i = 0; i < object._children.size(); ++i) {
            walk(*object._children[i]);
        }
    };
    for (const auto& scene : _scenes) {
        if (!scene->isLoaded()) {
            continue;
        }
        for (std::size_t i = 0; i < scene->_roots.size(); ++i) {
            walk(*scene->_roots[i]);
        }
    }
}

void World::RunStarts() {
    // Indexed: a Start may enable behaviours whose Start then runs in the same pass.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Behaviour* behaviour = _pendingStarts[i].get();
        if (behaviour == nullptr) {
            continue;
        }
        // Cleared even when Start is not run: a behaviour disabled before its turn loses this
        // entry, and the next Enable queues it again.
        behaviour->_pendingStart = false;
        if (behaviour->_live && !behaviour->_started) {
            // Set before Start, so disabling and enabling from inside it does not queue a second
            // one.
            behaviour->_started = true;
            behaviour->Start();
            // Start may disable the behaviour, which must then stay out of the schedules. If it
            // was enabled again inside Start, it is already listed and Schedule changes nothing.
            if (behaviour->_live) {
                Schedule(*behaviour);
            }
        }
    }
    _pendingStarts.clear();
}

// The schedules hold only live, started behaviours that use the hook; a slot left empty by a
// disable during the pass is skipped, and one added during it waits for the next frame.
void World::RunUpdates() {
    // The count is fixed before the walk, so entries appended by an Update lie beyond it. Indexing
    // also stays valid when such an append moves the vector's storage.
    const std::size_t count = _updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = _updateList[i]) {
            behaviour->Update();
        }
    }
}

void World::RunLateUpdates() {
    const std::size_t count = _lateUpdateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = _lateUpdateList[i]) {
            behaviour->LateUpdate();
        }
    }
}

void World::RunDestroys() {
    // Indexed: an OnDestroy may destroy more objects; they go in this same pass.
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
        Object* object = _pendingDestroys[i].get();
        if (object == nullptr) {
            continue;
        }
        // A queued child may already have gone down with its parent in this pass. Its OnDestroy is
        // not repeated, because RunDestroyHooks cleared _awoken the first time.
        if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
            DestroyNow(*sceneObject);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            DestroyNow(*component);
        }
    }
    _pendingDestroys.clear();
    // Comes after the loop, so that everything destroyed in this pass stays in memory until the
    // last hook has returned.
    CompactBehaviours();
}

void World::RunApplicationQuit() {
    // Only behaviours listed at the start are told; one created by a quit hook is not.
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = _behaviours[i]; behaviour != nullptr && behaviour->_live) {
            behaviour->OnApplicationQuit();
        }
    }
}

void World::DestroyEverything() {
    for (const auto& scene : _scenes) {
        while (!scene->_roots.empty()) {
            // Includes the kept scene, which UnloadScene refuses.
            DestroyNow(*scene->_roots.back());
        }
    }
    _pendingDestroys.clear();
    _pendingStarts.clear();
    CompactBehaviours();
}

void World::RunDestroyHooks(SceneObject& object) {
    // Indexed: an OnDestroy may add components to its own object.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        if (auto* behaviour = object._components[i]->AsBehaviour()) {
            // Done for every behaviour, whether or not it was ever awake; OnDestroy is only for
            // those that had their Awake, and it runs at most once because the flag is cleared
            // first.
            StopRoutines(*behaviour);
            if (behaviour->_awoken) {
                behaviour->_awoken = false;
                behaviour->OnDestroy();
            }
        }
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        RunDestroyHooks(*object._children[i]);
    }
}

// Takes effect at once, but frees nothing. The order matters: the tree is made inactive, then the
// OnDestroy hooks run from parent to children while it is still whole, and only then is it
// unlisted and taken from its owner.
void World::DestroyNow(SceneObject& object) {
    object.MarkDestroyRequested();
    object._activeSelf = false;
    object.RefreshActivity();
    RunDestroyHooks(object);
    // After all hooks, so components that an OnDestroy added are unlisted too and no list keeps a
    // pointer to them.
    UnregisterTree(object);
    if (auto taken = object.TakeFromOwner()) {
        _fallenObjects.push_back(std::move(taken));
    }
}

void World::DestroyNow(Component& component) {
    auto* behaviour = component.AsBehaviour();
    if (behaviour != nullptr) {
        StopRoutines(*behaviour);
        // A live behaviour gets OnDisable before OnDestroy. A component that is not a behaviour
        // has no hooks and is simply taken from its object.
        if (behaviour->_live) {
            Disable(*behaviour);
        }
        if (behaviour->_awoken) {
            behaviour->_awoken = false;
            behaviour->OnDestroy();
        }
        Unregister(*behaviour);
    }
    if (auto taken = component.sceneObject().TakeComponent(component)) {
        _fallenComponents.push_back(std::move(taken));
    }
}

void World::StopRoutines(Behaviour& behaviour) {
    // The flag spares a call to the scheduler for behaviours that never ran a routine.
    if (behaviour._ranRoutines) {
        _routines.StopAll(&behaviour);
    }
}

void World::UnregisterTree(SceneObject& tree) {
    for (const auto& component : tree._components) {
        if (auto* behaviour = component->AsBehaviour()) {
            Unregister(*behaviour);
        }
    }
    for (const auto& child : tree._children) {
        UnregisterTree(*child);
    }
}

void World::Unregister(Behaviour& behaviour) {
    Unschedule(behaviour);
    if (behaviour._behaviourSlot >= 0) {
        // Leaves a hole instead of erasing, so the slots of the others stay right and
        // RunApplicationQuit can go on walking by index.
        _behaviours[static_cast<std::size_t>(behaviour._behaviourSlot)] = nullptr;
        behaviour._behaviourSlot = -1;
        _behavioursDirty = true;
    }
}

void World::CompactBehaviours() {
    CompactSchedules();
    if (_behavioursDirty) {
        // Only those that stay are touched: after an unload they are few.
        std::size_t kept = 0;
        // Packs in place: kept never passes the read position, so nothing is overwritten before it
        // is read. With A, null, B, null, B moves from slot 2 to 1 and the list shrinks to 2.
        for (Behaviour* behaviour : _behaviours) {
            if (behaviour != nullptr) {
                behaviour->_behaviourSlot = static_cast<int>(kept);
                _behaviours[kept++] = behaviour;
            }
        }
        _behaviours.resize(kept);
        _behavioursDirty = false;
    }
    // Freed only now, once no list of the world points at them any more.
    _fallenComponents.clear();
    for (std::size_t i = 0; i < _fallenObjects.size(); ++i) {
        PrefetchAhead(_fallenObjects, i, +1);
        // Freed one by one in index order rather than by clear() alone, so that the prefetch can
        // run ahead of the freeing.
        _fallenObjects[i].reset();
    }
    _fallenObjects.clear();
}

void Destroy(Object* object) {
    // Acts on the world held by the current Services, which must have one, since Current
    // dereferences it unchecked.
    World::Current().Destroy(object);
}

void DontDestroyOnLoad(SceneObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

} // namespace platform
