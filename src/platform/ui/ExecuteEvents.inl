#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/SceneObject.h"

#include <vector>

namespace platform {
namespace detail {

template <class H> std::vector<H*> ActiveHandlers(SceneObject& object) {
    std::vector<H*> found;
    if (!object.activeInHierarchy()) {
        return found;
    }
    for (const auto& component : object.components()) {
        auto* handler = dynamic_cast<H*>(component.get());
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (handler != nullptr && (behaviour == nullptr || behaviour->isActiveAndEnabled())) {
            found.push_back(handler);
        }
    }
    return found;
}

} // namespace detail

template <class H> SceneObject* ExecuteEvents::GetEventHandler(SceneObject* object) {
    for (SceneObject* current = object; current != nullptr; current = current->parent()) {
        if (!detail::ActiveHandlers<H>(*current).empty()) {
            return current;
        }
    }
    return nullptr;
}

template <class H, class F> bool ExecuteEvents::Execute(SceneObject* object, F&& call) {
    if (object == nullptr) {
        return false;
    }
    // Gathered first: a handler may add or remove components while it runs.
    const std::vector<H*> handlers = detail::ActiveHandlers<H>(*object);
    for (H* handler : handlers) {
        call(*handler);
    }
    return !handlers.empty();
}

template <class H, class F> SceneObject* ExecuteEvents::ExecuteHierarchy(SceneObject* object, F&& call) {
    SceneObject* target = GetEventHandler<H>(object);
    Execute<H>(target, call);
    return target;
}

} // namespace platform
