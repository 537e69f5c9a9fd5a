#pragma once

#include "platform/object/Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class AssetArchive;

/// The built-in resource store over the content folder (Paths::ContentPath()).
///
/// A resource path is relative to the content folder, with '/' between folders, and may leave out
/// the file's extension: "data/LevelData" finds "data/LevelData.json". Paths that leave the
/// content folder ("..", absolute paths) are refused. The store owns what it loads until
/// UnloadAll (the engine's shutdown): the same path gives the same instance.
///
/// JSON files name their type: a registered data asset class (derived from DataAsset), or
/// "Template" for a whole object tree, kept as a detached SceneObject that Instantiate copies.
/// Other kinds of file (pictures, sounds, clips) are read by loaders added for their extension.
///
/// Opened archives (Mount) add to the content folder: a path the folder does not have is looked for
/// in them, in the order they were mounted, under the same path rules.
class Resources {
public:
    /// Null, with a logged error, when nothing at the path is a T.
    template <class T> static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadObject(path, std::type_index(typeid(T)), [](const Object& candidate) {
            return dynamic_cast<const T*>(&candidate) != nullptr;
        }));
    }

    /// Every T (subclasses included) in the folder and the folders below it, in the byte order of
    /// their paths relative to the content folder ("a/b" before "a/c", "A" before "a"). Files that
    /// are not T, and files no loader reads, are passed over; files that fail to load are logged.
    template <class T> static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> result;
        for (Object* object : LoadAllObjects(folder, [](const Object& candidate) {
                 return dynamic_cast<const T*>(&candidate) != nullptr;
             })) {
            result.push_back(dynamic_cast<T*>(object));
        }
        return result;
    }

    /// A text resource ("version", "mailinfo"): the file at the path, or the path with any
    /// extension. Empty, with a logged error, when missing.
    static std::optional<std::string> LoadText(std::string_view path);

    /// Whatever loads at the path, of any type; null with a logged error when nothing does.
    static Object* LoadObject(std::string_view path);
    static Object* LoadObject(std::string_view path, std::type_index type,
                              const std::function<bool(const Object&)>& fits);
    static std::vector<Object*> LoadAllObjects(std::string_view folder,
                                               const std::function<bool(const Object&)>& fits);

    /// Reads one file into an object; null (with the reason logged) when it cannot.
    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file,
                                                         const std::string& resourcePath)>;
    /// Adds a reader for files with this extension (".png", with its dot; lower case).
    static void AddLoader(std::string extension, Loader loader);

    /// Adds an archive of content; one of the same label mounted before is replaced by it (what
    /// was loaded from that one stays loaded). The content folder's own files always come first, so
    /// an archive brings new resources and never replaces a built-in one.
    static void Mount(std::shared_ptr<AssetArchive> archive);
    static void Unmount(const std::string& label);
    /// In the order they are searched.
    static std::vector<std::shared_ptr<AssetArchive>> MountedArchives();

    /// The resource path of a loaded object; empty for objects not from the store.
    static std::string PathOf(const Object& object);
    /// Frees everything loaded (references to it read null) and forgets the mounted archives; the
    /// next Load reads the files again.
    static void UnloadAll();
};

} // namespace platform
