#pragma once

#include "core/GameActions.h"
#include "platform/object/Component.h"
#include "platform/object/SceneObject.h"

#include <functional>
#include <vector>

namespace Tamboro::Tools::Extensions::Extensions_GameObject {

/// The object's own T when the predicate accepts it, else the same search in each child in
/// order, depth first.
template <class T>
T* GetComponentHierarchy(const platform::SceneObject* from, const std::function<bool(T*)>& predicate = {}) {
    if (!predicate) {
        return GameActions::GetComponentHierarchy<T>(from);
    }
    return GameActions::GetComponentHierarchy<T>(from, predicate);
}
template <class T>
T* GetComponentHierarchy(const platform::Component* from, const std::function<bool(T*)>& predicate = {}) {
    return from == nullptr ? nullptr : GetComponentHierarchy<T>(&from->sceneObject(), predicate);
}

namespace detail {
template <class T>
void CollectWithDepth(const platform::SceneObject& object, int depth,
                      const std::function<bool(T*, int)>& predicate, std::vector<T*>& result) {
    bool contributed = false;
    for (T* component : object.GetComponents<T>()) {
        if (!predicate || predicate(component, depth)) {
            result.push_back(component);
            contributed = true;
        }
    }
    const int below = contributed ? depth + 1 : depth;
    for (const auto& child : object.children()) {
        CollectWithDepth<T>(*child, below, predicate, result);
    }
}
} // namespace detail

/// Every accepted T of the object, then of each child subtree in order. The depth handed to the
/// predicate starts at 0 and grows below an object only when that object gave a component.
template <class T>
std::vector<T*> GetComponentsHierarchy(const platform::SceneObject* from,
                                       const std::function<bool(T*, int)>& predicate = {}) {
    std::vector<T*> result;
    if (from != nullptr) {
        detail::CollectWithDepth<T>(*from, 0, predicate, result);
    }
    return result;
}
template <class T>
std::vector<T*> GetComponentsHierarchy(const platform::Component* from,
                                       const std::function<bool(T*, int)>& predicate = {}) {
    return from == nullptr ? std::vector<T*>{} : GetComponentsHierarchy<T>(&from->sceneObject(), predicate);
}

} // namespace Tamboro::Tools::Extensions::Extensions_GameObject
