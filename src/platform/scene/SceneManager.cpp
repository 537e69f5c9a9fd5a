/*
 * Turns a scene name or build position into a live scene in the World, in one call or spread over
 * frames. A request is resolved to a position, Start creates an empty scene marked not loaded, and
 * the JSON is parsed either on the spot or by a std::async task queued in _pending.
 * BuildPendingScenes takes finished parses from the front of that queue, and Build, which both
 * routes share, reads the objects, unloads the old scenes for a Single load and attaches the new
 * ones. Scenes are remembered by handle between these steps, because a scene can be unloaded while
 * its file is still being parsed.
 */
#include "platform/scene/SceneManager.h"

#include "platform/archive/AssetArchive.h"
#include "platform/data/JsonFile.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/World.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <chrono>

namespace platform {

// One asynchronous request between Start and Build; a synchronous load fills one too, but leaves
// parse unused and never queues it. The load is shared with the caller, who may keep polling it
// after this record is gone.
struct SceneManager::Pending {
    std::shared_ptr<SceneLoad> load;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::string label;
    std::future<ParsedJson> parse;
};

// A scene found in a mounted archive. Holding the archive by shared_ptr keeps it alive while the
// entry is in use.
struct SceneManager::ArchiveScene {
    std::string path;
    std::shared_ptr<AssetArchive> archive;
};

SceneManager::SceneManager(World& world) : _world(world) {}

// Defined here because the header only forward-declares Pending, and destroying _pending needs the
// complete type. The future of a std::async task blocks in its destructor, so loads still being
// parsed are waited for.
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    return *Services::Current().sceneManager;
}

const BuildList& SceneManager::buildList() {
    const std::string folder = Paths::ContentPath().string();
    // The flag covers the first call, when no folder has been stored yet; after that only a
    // changed folder causes a new read. The returned reference is to the member, so its contents
    // change with such a read.
    if (!_buildListRead || folder != _buildListFolder) {
        _buildList = BuildList::Read(folder);
        _buildListFolder = folder;
        _buildListRead = true;
    }
    return _buildList;
}

// Rebuilt on each call from the archives mounted at that moment, so positions after the build list
// shift when the mounts change. Within one result the order is mount order, then the order of
// names in each archive.
std::vector<SceneManager::ArchiveScene> SceneManager::ArchiveScenes() {
    std::vector<ArchiveScene> found;
    for (const std::shared_ptr<AssetArchive>& archive : Resources::MountedArchives()) {
        for (const std::string& name : archive->names()) {
            // An entry is also known when an earlier archive gave a scene of the same name, so the
            // first mounted archive wins and a name maps to one position.
            const bool known = buildList().Find(name) >= 0 ||
                               std::any_of(found.begin(), found.end(), [&](const ArchiveScene& scene) {
                                   return BuildList::NameOf(scene.path) == BuildList::NameOf(name);
                               });
            if (name.starts_with("scenes/") && name.ends_with(".json") && !known) {
                found.push_back({name, archive});
            }
        }
    }
    return found;
}

int SceneManager::sceneCountInBuildSettings() {
    return buildList().size() + static_cast<int>(ArchiveScenes().size());
}

std::string SceneManager::GetScenePathByBuildIndex(int index) {
    // A negative index takes this branch too and gets the empty string from PathAt.
    if (index < buildList().size()) {
        return buildList().PathAt(index);
    }
    const std::vector<ArchiveScene> added = ArchiveScenes();
    // With 2 scenes in the build list, index 3 becomes place 1, the second archive scene; index 2
    // is the first.
    const auto place = static_cast<std::size_t>(index - buildList().size());
    return place < added.size() ? added[place].path : std::string();
}

int SceneManager::FindScene(std::string_view nameOrPath) {
    if (const int index = buildList().Find(nameOrPath); index >= 0) {
        return index;
    }
    const std::vector<ArchiveScene> added = ArchiveScenes();
    for (std::size_t i = 0; i < added.size(); ++i) {
        const std::string& path = added[i].path;
        // Cutting 5 characters removes ".json", which ArchiveScenes guarantees is there:
        // "scenes/Menu.json" has 16 characters and leaves "scenes/Menu". The full path, this short
        // form and the bare name are all accepted.
        if (path == nameOrPath || path.substr(0, path.size() - 5) == nameOrPath ||
            BuildList::NameOf(path) == nameOrPath) {
            return buildList().size() + static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    const int index = FindScene(nameOrPath);
    if (index < 0) {
        Log::Error("scene '" + std::string(nameOrPath) + "' is not in the build list (" +
                   std::string(BuildList::FileName) + ")");
        return nullptr;
    }
    return Start(index, mode, true);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("no scene at build position " + std::to_string(buildIndex) + " (the build list has " +
                   std::to_string(buildList().size()) + ")");
        return nullptr;
    }
    return Start(buildIndex, mode, true);
}

Scene* SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    const int index = FindScene(nameOrPath);
    if (index < 0) {
        Log::Error("scene '" + std::string(nameOrPath) + "' is not in the build list (" +
                   std::string(BuildList::FileName) + ")");
        return nullptr;
    }
    const std::shared_ptr<SceneLoad> load = Start(index, mode, false);
    // Looked up again by handle because Build runs hooks and listeners that could already have
    // unloaded the scene; the result is then null.
    return GetSceneByHandle(load->sceneHandle());
}

// Needs a valid position, which the callers check first. A file that cannot be resolved or parsed
// does not cancel the load: Build then gets a null document and the scene ends up loaded but
// empty.
std::shared_ptr<SceneLoad> SceneManager::Start(int buildIndex, LoadSceneMode mode, bool async) {
    const std::string path = GetScenePathByBuildIndex(buildIndex);
    Scene& scene = _world.CreateScene(BuildList::NameOf(path), path, buildIndex);
    // Until Build marks it loaded, the scene is listed but UnloadScene and SetActiveScene refuse
    // it.
    scene.SetLoaded(false);
    auto pending = std::make_unique<Pending>();
    pending->load = std::make_shared<SceneLoad>();
    pending->load->_sceneHandle = scene.handle();
    pending->mode = mode;
    pending->label = path;
    // Copied out first, because pending is moved into the queue on the asynchronous paths.
    std::shared_ptr<SceneLoad> load = pending->load;
    if (buildIndex >= buildList().size()) {
        // A scene of an archive: read and parsed from its entry.
        const std::vector<ArchiveScene> added = ArchiveScenes();
        std::shared_ptr<AssetArchive> archive =
            added[static_cast<std::size_t>(buildIndex - buildList().size())].archive;
        pending->label = archive->label() + ":" + path;
        // Everything is captured by value, since the task can outlive this call; the archive
        // pointer keeps the archive alive even if it is unmounted meanwhile. Errors travel back
        // inside the ParsedJson and are logged by the thread that collects the result.
        auto parse = [archive, path, label = pending->label] {
            std::string error;
            const std::optional<std::string> bytes = archive->Read(path, error);
            return bytes ? ParseJson(*bytes, label) : ParsedJson{std::nullopt, error};
        };
        if (!async) {
            ParsedJson parsed = parse();
            if (!parsed.value) {
                Log::Error(parsed.error);
            }
            Build(*pending, parsed.value ? &*parsed.value : nullptr);
            return load;
        }
        pending->parse = std::async(std::launch::async, std::move(parse));
        _pending.push_back(std::move(pending));
        return load;
    }
    std::string refused;
    const std::optional<std::filesystem::path> file = ContentFolder::Resolve(path, refused);
    if (!file) {
        Log::Error(path + ": " + refused);
        // There is nothing to parse, so even an asynchronous request is built here and is already
        // done when returned.
        Build(*pending, nullptr);
        return load;
    }
    if (!async) {
        ParsedJson parsed = ParseJsonFile(*file, path);
        if (!parsed.value) {
            Log::Error(parsed.error);
        }
        Build(*pending, parsed.value ? &*parsed.value : nullptr);
        return load;
    }
    pending->parse =
        std::async(std::launch::async, [file = *file, label = path] { return ParseJsonFile(file, label); });
    _pending.push_back(std::move(pending));
    return load;
}

void SceneManager::BuildPendingScenes() {
    // In the order asked for: a later file parsed first waits for the earlier one.
    while (!_pending.empty() && (_waitForParsing || _pending.front()->parse.wait_for(std::chrono::seconds(
                                                        0)) == std::future_status::ready)) {
        // Taken out of the queue before it is built, because hooks run by Build may ask for
        // further scenes and so change _pending.
        std::unique_ptr<Pending> pending = std::move(_pending.front());
        _pending.erase(_pending.begin());
        // With _waitForParsing set the loop enters without testing readiness, and get() blocks
        // here until the worker is finished.
        ParsedJson parsed = pending->parse.get();
        pending->load->_parsed = true;
        if (!parsed.value) {
            Log::Error(parsed.error);
        }
        Build(*pending, parsed.value ? &*parsed.value : nullptr);
    }
}

void SceneManager::Build(Pending& pending, const nlohmann::json* document) {
    pending.load->_parsed = true;
    Scene* scene = GetSceneByHandle(pending.load->_sceneHandle);
    if (scene == nullptr) {
        // Unloaded before it was built.
        pending.load->_done = true;
        return;
    }
    // Objects are read while still detached and before any old scene goes. When the document is
    // null or of the wrong type, roots stays empty and the steps below still run, so a failed
    // Single load also replaces the old scenes.
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (document != nullptr) {
        std::string typeName;
        std::string error;
        if (!HasTypeName(*document, typeName, error, pending.label)) {
            Log::Error(error);
        } else if (typeName != "Scene") {
            Log::Error(pending.label + " at /type: expected \"Scene\", got '" + typeName + "'");
        } else {
            roots = ReadSceneObjects(*document, pending.label);
        }
    }
    if (pending.mode == LoadSceneMode::Single) {
        // scenes() returns a fresh vector, so unloading does not disturb this loop. Scenes that
        // still wait in _pending are kept: they were asked for as well and have yet to be built.
        for (Scene* other : scenes()) {
            const bool stillLoading = std::any_of(_pending.begin(), _pending.end(), [&](const auto& waiting) {
                return waiting->load->_sceneHandle == other->handle();
            });
            if (other != scene && !stillLoading) {
                UnloadScene(*other);
            }
        }
    }
    // Loaded and active are both set before Attach, so the Awake hooks of the new objects already
    // see this scene in its final state. The old scenes are gone by then, and their OnDestroy
    // hooks have run.
    scene->SetLoaded(true);
    if (pending.mode == LoadSceneMode::Single) {
        _world.SetActiveScene(*scene);
    }
    _world.Attach(std::move(roots), *scene);
    pending.load->_done = true;
}

bool SceneManager::UnloadScene(Scene& scene) {
    if (&scene == &_world.dontDestroyOnLoadScene()) {
        Log::Error("the scene of objects kept across loads cannot be unloaded");
        return false;
    }
    if (!scene.isLoaded()) {
        return false;
    }
    // Copied before the unload, which frees the Scene; the reference must not be used after the
    // next line.
    const UnloadedScene gone{scene.name(), scene.path(), scene.buildIndex(), scene.handle()};
    _world.UnloadScene(scene);
    // Calling a copy lets a listener add or remove listeners while it runs. One removed during the
    // round is still told this time, and one added waits for the next unload.
    const auto listeners = _unloadedListeners;
    for (const auto& [id, listener] : listeners) {
        listener(gone);
    }
    return true;
}

std::vector<Scene*> SceneManager::scenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : _world.scenes()) {
        if (scene.get() != &_world.dontDestroyOnLoadScene()) {
            result.push_back(scene.get());
        }
    }
    return result;
}

Scene* SceneManager::GetSceneAt(int index) const {
    const std::vector<Scene*> all = scenes();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (Scene* scene : scenes()) {
        if (scene->name() == name) {
            return scene;
        }
    }
    return nullptr;
}

// Searches all scenes of the world, the kept one included, unlike the lookups by name and
// position. Handles are handed out by counting up, so the handle of an unloaded scene finds
// nothing rather than a newer scene.
Scene* SceneManager::GetSceneByHandle(int handle) const {
    for (const auto& scene : _world.scenes()) {
        if (scene->handle() == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::GetActiveScene() const {
    return _world.activeScene();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || &scene == &_world.dontDestroyOnLoadScene()) {
        Log::Error("only a loaded scene can be the active scene: " + scene.name());
        return false;
    }
    _world.SetActiveScene(scene);
    return true;
}

int SceneManager::AddSceneUnloaded(std::function<void(const UnloadedScene&)> listener) {
    const int id = _nextListener++;
    _unloadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneUnloaded(int id) {
    std::erase_if(_unloadedListeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace platform
