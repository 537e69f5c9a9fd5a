#pragma once

#include "platform/scene/BuildList.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

class World;

enum class LoadSceneMode {
    /// Every loaded scene (but the one of objects kept across loads) is unloaded first.
    Single,
    /// Added to the loaded scenes.
    Additive,
};

/// A scene load under way. The scene appears in the scene list at once, not yet loaded; its file
/// is parsed on a worker thread and its objects built on the main thread at the start of a
/// frame, after which isDone is true.
class SceneLoad {
public:
    bool isDone() const { return _done; }
    /// 0 while parsing, 0.9 once parsed, 1 when built.
    float progress() const { return _done ? 1.0f : _parsed ? 0.9f : 0.0f; }
    /// The scene's handle (Scene::handle), found again with SceneManager::GetSceneByHandle.
    int sceneHandle() const { return _sceneHandle; }

private:
    friend class SceneManager;
    bool _done = false;
    bool _parsed = false;
    int _sceneHandle = 0;
};

/// What is known of a scene once it is unloaded (the Scene itself is gone).
struct UnloadedScene {
    std::string name;
    std::string path;
    int buildIndex = -1;
    int handle = 0;
};

/// Scenes by name or build position, loaded asynchronously, single or additive; the list of
/// scenes with their loaded state; the active scene; the scene-unloaded notification.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The running engine's scene manager.
    static SceneManager& Current();

    /// The build list of the current content folder (read again when the folder changes).
    const BuildList& buildList();
    /// The build list's scenes, then those the mounted archives add (Resources::Mount), whose
    /// "scenes/*.json" entries take the positions after the list's; an archive's scene of a name
    /// the list has is passed over.
    int sceneCountInBuildSettings();
    /// "scenes/Menu.json"; empty outside the list.
    std::string GetScenePathByBuildIndex(int index);
    /// The position of a scene by name or path; -1 when neither the list nor an archive has it.
    int FindScene(std::string_view nameOrPath);

    /// Null, with a logged error, for a scene that is neither in the build list nor in an archive.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view nameOrPath,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Parses and builds at once, on the calling (main) thread.
    Scene* LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads now and tells the listeners; false for the kept scene or one not loaded.
    bool UnloadScene(Scene& scene);

    /// The scenes, loading ones included; the one of objects kept across loads is not listed.
    std::vector<Scene*> scenes() const;
    int sceneCount() const { return static_cast<int>(scenes().size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByHandle(int handle) const;
    Scene& GetActiveScene() const;
    bool SetActiveScene(Scene& scene);

    /// Told after each scene is unloaded; returns an id for RemoveSceneUnloaded.
    int AddSceneUnloaded(std::function<void(const UnloadedScene&)> listener);
    void RemoveSceneUnloaded(int id);

    /// The engine's step between frames: builds the scenes whose files are parsed, in the order
    /// they were asked for.
    void BuildPendingScenes();
    bool hasPendingLoads() const { return !_pending.empty(); }
    /// When set (runs that repeat), the step between frames waits for files still being parsed,
    /// so a scene asked for in one frame is always built at the start of the next: runs repeat.
    void SetWaitForParsing(bool wait) { _waitForParsing = wait; }

private:
    struct Pending;

    struct ArchiveScene;
    std::vector<ArchiveScene> ArchiveScenes();
    std::shared_ptr<SceneLoad> Start(int buildIndex, LoadSceneMode mode, bool async);
    void Build(Pending& pending, const nlohmann::json* document);

    World& _world;
    BuildList _buildList;
    std::string _buildListFolder;
    bool _buildListRead = false;
    bool _waitForParsing = false;
    std::vector<std::unique_ptr<Pending>> _pending;
    std::vector<std::pair<int, std::function<void(const UnloadedScene&)>>> _unloadedListeners;
    int _nextListener = 1;
};

} // namespace platform
