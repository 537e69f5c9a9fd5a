#pragma once

#include "platform/object/Component.h"
#include "platform/object/ComponentCast.h"
#include "platform/object/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene;
class World;

/// An object in a scene: an activity flag, a layer, a transform, ordered components and ordered
/// children. Objects in a scene are owned by their parent, or by the scene when at its root;
/// detached objects (the trees of templates) are owned by whoever made them and never wake.
class SceneObject final : public Object {
public:
    using ComponentList =
        std::vector<std::unique_ptr<Component>, PooledAllocator<std::unique_ptr<Component>>>;

    /// A new object at the root of the active scene of the running engine.
    static SceneObject* Create(std::string name = "New Object");
    /// A new object in no scene, for building a tree before it is attached or kept as a template.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name = "New Object");
    ~SceneObject() override;

    const std::string& name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    Transform& transform() const { return *_transform; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Adds a component; on an object active in the hierarchy it wakes at once.
    Component* AddComponent(std::unique_ptr<Component> component);
    /// Removes a component from the list and hands it over (the world frees destroyed ones).
    std::unique_ptr<Component> TakeComponent(Component& component);
    const ComponentList& components() const { return _components; }

    template <class T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = ComponentCast<T>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (auto* found = ComponentCast<T>(component.get())) {
                result.push_back(found);
            }
        }
        return result;
    }
    /// Depth first, this object included; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _scene != nullptr) {
            return nullptr;
        }
        if (auto* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : _children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    /// This object first, then up through its parents.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* current = this; current != nullptr; current = current->_parent) {
            if (auto* found = current->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    SceneObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return _children; }

    bool activeSelf() const { return _activeSelf; }
    /// Active itself, under active parents, and in a scene.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Scene* scene() const { return _scene; }
    World* world() const;

    /// Moves the object under another (null: to its scene's root). Refused (false) for a parent
    /// inside this object's own subtree.
    bool SetParentObject(SceneObject* parent);
    /// Takes a detached tree as the last child of this object; it wakes if this object is active.
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    friend class World;
    friend class Scene;
    friend std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);
    explicit SceneObject(std::string name);
    /// The tree copy behind CloneTree; only valid while its handle table is installed.
    SceneObject(const SceneObject& original);

    template <class T> void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy && _scene != nullptr) {
            return;
        }
        for (auto* found : GetComponents<T>()) {
            result.push_back(found);
        }
        for (const auto& child : _children) {
            child->CollectInChildren<T>(result, includeInactive);
        }
    }

    static constexpr std::size_t TypicalComponents = 4;

    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    std::unique_ptr<SceneObject> TakeFromOwner();
    void SetSceneRecursive(Scene* scene);
    /// Brings activeInHierarchy in line with the flags, running the hooks of the change.
    void RefreshActivity();
    /// The two halves of waking a freshly attached tree: the flags first, for the whole batch,
    /// then the hooks of whatever is still active.
    void MarkActivity();
    void WakeMarked();

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    int _layer = 0;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    Transform* _transform = nullptr;
    ComponentList _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
};

template <class T> T* Component::GetComponent() const {
    return _sceneObject->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return _sceneObject->GetComponents<T>();
}

} // namespace platform
