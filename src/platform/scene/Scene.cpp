/*
 * Sets a scene's identity and hands out its root objects as plain pointers in a new vector, while
 * the scene keeps ownership of them.
 */
#include "platform/scene/Scene.h"

namespace platform {

Scene::Scene(World& world, std::string name, std::string path, int buildIndex, int handle)
    : _world(world), _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex),
      _handle(handle) {}

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(_roots.size());
    for (const auto& root : _roots) {
        result.push_back(root.get());
    }
    return result;
}

} // namespace platform
