/*
 * Holds one scene's identity, loaded flag and root objects. The scene owns its roots through
 * unique_ptr; SceneObject and World are friends and can change the list, while other code gets it
 * read-only.
 */
#pragma once

#include "platform/object/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class World;

/// A loaded (or loading) scene: a name, a path, its place in the build list, its root objects.
class Scene {
public:
    Scene(World& world, std::string name, std::string path, int buildIndex, int handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    int buildIndex() const { return _buildIndex; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _isLoaded; }
    void SetLoaded(bool loaded) { _isLoaded = loaded; }
    World& world() const { return _world; }

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return _roots; }
    std::vector<SceneObject*> GetRootGameObjects() const;

private:
    friend class SceneObject;
    friend class World;

    World& _world;
    std::string _name;
    std::string _path;
    int _buildIndex;
    int _handle;
    // SceneManager::Start clears this right after creation and Build sets it again; a scene made
    // without that path counts as loaded from the outset.
    bool _isLoaded = true;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace platform
