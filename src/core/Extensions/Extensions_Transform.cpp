/*
 * Walks the object tree downwards to run an action on each transform, and upwards through the
 * parents to build a path of names.
 */
#include "core/Extensions/Extensions_Transform.h"

#include "platform/object/SceneObject.h"

namespace Tamboro::Tools::Extensions::Extensions_Transform {

void RecursiveAction(platform::Transform& t, const std::function<void(platform::Transform&)>& action) {
    // Calling an empty std::function throws, so an empty action makes the walk do nothing.
    if (!action) {
        return;
    }
    action(t);
    // By index: the action may add children, which are then walked too.
    const auto& children = t.sceneObject().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        RecursiveAction(children[i]->transform(), action);
    }
}

void RecusiveAction(platform::Transform& t, const std::function<void(platform::Transform&)>& action) {
    RecursiveAction(t, action);
}

std::string HierarchyPath(const platform::Transform& t) {
    std::string path = t.sceneObject().name();
    for (const platform::SceneObject* up = t.sceneObject().parent(); up != nullptr; up = up->parent()) {
        // Each parent goes in front: for C under B under A the path grows from "C" to "B/C" to
        // "A/B/C".
        path = up->name() + "/" + path;
    }
    return path;
}

} // namespace Tamboro::Tools::Extensions::Extensions_Transform
