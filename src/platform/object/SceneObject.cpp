/*
 * Keeps ownership, scene pointers and activity flags of the object tree in step. A move takes the
 * owning pointer out of one sibling list, updates parent and scene, and puts it in another list. A
 * tree that enters a scene is then registered with the world, and only after that is activity
 * refreshed, because the refresh runs hooks that may look at or change the tree.
 */
#include "platform/object/SceneObject.h"

#include "platform/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace platform {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {
    // Room for the few components most objects have, so adding them does not move the list.
    _components.reserve(TypicalComponents);
    // Added directly, since AddComponent refuses a Transform. It is therefore the first component.
    auto transform = std::make_unique<Transform>();
    transform->_sceneObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components: a child's transform reads its parent while it goes.
    _children.clear();
    _components.clear();
}

SceneObject* SceneObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name));
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

World* SceneObject::world() const {
    return _scene != nullptr ? &_scene->world() : nullptr;
}

// Takes ownership even when it refuses, so a rejected component is destroyed on return. Without a
// world the component is only stored and no hook runs.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (component == nullptr) {
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        Log::Error("an object has exactly one Transform: " + name());
        return nullptr;
    }
    Component* added = component.get();
    added->_sceneObject = this;
    // The owner and the list entry are set before the world is told, so its hook finds the
    // component in place.
    _components.push_back(std::move(component));
    if (World* owner = world()) {
        owner->OnComponentAdded(*this, *added);
    }
    return added;
}

std::unique_ptr<Component> SceneObject::TakeComponent(Component& component) {
    const auto found = std::find_if(
        _components.begin(), _components.end(),
        [&](const std::unique_ptr<Component>& candidate) { return candidate.get() == &component; });
    if (found == _components.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the component along with its slot.
    std::unique_ptr<Component> taken = std::move(*found);
    _components.erase(found);
    return taken;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Only the object's own flag changes here. Switching it on under an inactive parent leaves the
    // hierarchy state false, so no hook runs until the parent becomes active.
    _activeSelf = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    // A root has no parent to ask, so being in a scene counts as having an active one.
    const bool parentActive = _parent != nullptr ? _parent->_activeInHierarchy : _scene != nullptr;
    const bool shouldBeActive = _activeSelf && parentActive && _scene != nullptr;
    // Stopping here skips the whole subtree: the children depend on this flag, which has not
    // changed.
    if (shouldBeActive == _activeInHierarchy) {
        return;
    }
    // Set before the hook and the children run, as both may read it.
    _activeInHierarchy = shouldBeActive;
    World* owner = world();
    if (owner != nullptr) {
        if (shouldBeActive) {
            owner->OnActivated(*this);
        } else {
            owner->OnDeactivated(*this);
        }
    }
    // Indexed, and re-checked: a hook may reparent, destroy or toggle what comes after it.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_activeInHierarchy != shouldBeActive) {
            return;
        }
        _children[i]->RefreshActivity();
    }
}

// Parents are marked before their children, which read the parent's new flag. No hook runs, so the
// tree cannot change during the walk.
void SceneObject::MarkActivity() {
    const bool parentActive = _parent != nullptr ? _parent->_activeInHierarchy : _scene != nullptr;
    _activeInHierarchy = _activeSelf && parentActive && _scene != nullptr;
    for (const auto& child : _children) {
        child->MarkActivity();
    }
}

// If an earlier hook switched this object off, RefreshActivity has already cleared its flag and
// those of its children, so they are passed over.
void SceneObject::WakeMarked() {
    if (!_activeInHierarchy) {
        return;
    }
    if (World* owner = world()) {
        owner->OnActivated(*this);
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->WakeMarked();
    }
}

// The object must have a parent or a scene; callers rule out a detached root first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    if (_parent != nullptr) {
        return _parent->_children;
    }
    return _scene->_roots;
}

// Leaves the parent and scene pointers as they were, for the caller to update. A detached root
// gives null, as its owner is not in the tree.
std::unique_ptr<SceneObject> SceneObject::TakeFromOwner() {
    if (_parent == nullptr && _scene == nullptr) {
        return nullptr;
    }
    // From the back: whole scenes are torn down last root first.
    auto& siblings = Siblings();
    const auto found =
        std::find_if(siblings.rbegin(), siblings.rend(),
                     [&](const std::unique_ptr<SceneObject>& candidate) { return candidate.get() == this; });
    if (found == siblings.rend()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> taken = std::move(*found);
    // The base of a reverse iterator lies one past its element, hence the extra step. With the
    // match at index 1, found.base() is index 2 and next(found).base() is index 1.
    siblings.erase(std::next(found).base());
    return taken;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (const auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

// Every refusal comes before anything is changed, so a false result leaves the tree as it was.
bool SceneObject::SetParentObject(SceneObject* parent) {
    if (parent == _parent) {
        return true;
    }
    // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
    // null parent skips the loop.
    for (const SceneObject* current = parent; current != nullptr; current = current->_parent) {
        if (current == this) {
            Log::Error("cannot parent " + name() + " under its own child " + parent->name());
            return false;
        }
    }
    if (parent != nullptr && parent->_scene == nullptr && _scene != nullptr) {
        Log::Error("cannot move " + name() + " out of its scene under the template " + parent->name());
        return false;
    }
    if (parent == nullptr && _scene == nullptr) {
        Log::Error("cannot move " + name() + " to a scene root: it is in no scene");
        return false;
    }
    std::unique_ptr<SceneObject> self = TakeFromOwner();
    if (self == nullptr) {
        // A detached root: its owner keeps it; only children can be re-homed by pointer.
        Log::Error("cannot reparent the detached root " + name());
        return false;
    }
    // Remembered now because SetSceneRecursive overwrites it, and the registration below depends
    // on where the object came from.
    Scene* const oldScene = _scene;
    _parent = parent;
    if (parent != nullptr) {
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        // The scene stays the same on a move to the root, so the subtree needs no update.
        _scene->_roots.push_back(std::move(self));
    }
    // Only a subtree coming from a detached tree is new to the world; one already in a scene is
    // not registered again.
    if (oldScene == nullptr && _scene != nullptr) {
        _scene->world().Register(*this);
    }
    RefreshActivity();
    return true;
}

// Under a detached parent the scene stays null, so the child is neither registered nor woken.
SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    if (child == nullptr) {
        return nullptr;
    }
    SceneObject* adopted = child.get();
    adopted->_parent = this;
    adopted->SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    if (_scene != nullptr) {
        _scene->world().Register(*adopted);
    }
    adopted->RefreshActivity();
    return adopted;
}

int SceneObject::SiblingIndex() const {
    if (_parent == nullptr && _scene == nullptr) {
        return 0;
    }
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The index is the final position, counted after the object has been taken out. Moving A to 2 in
// A, B, C, D first leaves B, C, D and then gives B, C, A, D. Values out of range are clamped, so 9
// would put A last.
void SceneObject::SetSiblingIndex(int index) {
    if (_parent == nullptr && _scene == nullptr) {
        return;
    }
    auto& siblings = Siblings();
    const int current = SiblingIndex();
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto moved = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(moved));
}

void RegisterSceneObjectTypes() {
    RegisterClass<SceneObject, Object>("SceneObject").Operation("SetActive", &SceneObject::SetActive);
}

} // namespace platform
