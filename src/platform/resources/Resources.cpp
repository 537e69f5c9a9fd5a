/*
 * Turns resource paths into files under the content folder and keeps one object per loaded file
 * until UnloadAll. LoadObject cleans the path, lets Candidates list the matching files and passes
 * them to LoadFile until one fits; LoadAllObjects walks a folder instead and keeps each object
 * that fits. LoadFile answers from the shared Store, or reads the file by its type name or
 * extension. The store's mutex is held throughout a load, while LoadText reads straight from disk
 * and neither locks nor caches. A loader has to be added before files with its extension can load;
 * JSON is read without one.
 */
#include "platform/resources/Resources.h"

#include "platform/data/JsonFile.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/Paths.h"
#include "platform/files/ReadableFile.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/DataAsset.h"
#include "platform/scene/SceneReader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::unique_ptr<Object> object;
    std::string resourcePath;
};

struct Store {
    // Recursive because it stays held while a loader or a field reader runs, and either may load
    // another resource on the same thread.
    std::recursive_mutex mutex;
    /// By absolute file path, so another content folder never answers from this one's files.
    std::unordered_map<std::string, Entry> loaded;
    // The way back from an object to its resource path, for PathOf. It is filled and cleared
    // together with loaded, so an address reused after UnloadAll cannot give an old path.
    std::unordered_map<const Object*, std::string> paths;
    // Keyed by lower-case extension with its dot, such as ".png".
    std::map<std::string, Resources::Loader> loaders;
};

// Built on first use, so a loader added during another file's static initialization finds it
// ready.
Store& TheStore() {
    static Store store;
    return store;
}

/// A resource path: relative to the content folder, a leading '/' allowed.
std::optional<std::string> Normalise(std::string_view path) {
    // Leading separators go first, so "/data/LevelData" is looked up as "data/LevelData" and not
    // judged as an absolute path.
    while (!path.empty() && (path.front() == '/' || path.front() == '\\')) {
        path.remove_prefix(1);
    }
    return ContentFolder::Normalise(path);
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // which bytes above 127 can become in a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Works on the path text alone, so a symlink keeps the name it has in the content folder.
std::string RelativeName(const fs::path& file) {
    return file.lexically_relative(Paths::ContentPath()).generic_string();
}

/// The files a resource path may name: the file itself, or the files of that name with any
/// extension, in name order. What is not a regular file (a pipe, a device, a folder with a file's
/// name) is named too, so its reader says what it is rather than "not found".
struct Found {
    std::vector<fs::path> files;
    /// Something was there but is refused or cannot be a resource; the reason is logged.
    bool refused = false;
};

// Tries the path as written first, and searches the parent folder for names with an extension only
// when no file is there. For "data/LevelData" that finds "LevelData.json" but not
// "LevelData.en.json", whose stem is "LevelData.en".
Found Candidates(const std::string& path) {
    const fs::path exact = Paths::ContentPath() / path;
    const auto leaves = [](const std::string& name) {
        Log::Error("resource '" + name + "' refused: it leads out of the content folder through a symlink");
    };
    std::error_code error;
    const auto status = fs::status(exact, error);
    // A folder does not end the search here: "data/Levels" may be a folder and still have a
    // "Levels.json" beside it.
    if (fs::exists(status) && !fs::is_directory(status)) {
        if (!ContentFolder::Contains(exact)) {
            leaves(path);
            return {{}, true};
        }
        return {{exact}, false};
    }
    Found found;
    const fs::path folder = exact.parent_path();
    const std::string stem = exact.filename().string();
    // A missing or unreadable folder sets error and gives the end iterator, so the loop is skipped
    // without an exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (entry.stem().string() != stem || entry.extension().empty()) {
            continue;
        }
        if (!ContentFolder::Contains(entry)) {
            leaves(RelativeName(entry));
            found.refused = true;
            continue;
        }
        found.files.push_back(entry);
    }
    // Directory order is unspecified; sorting makes "icon.json" come before "icon.png" on each
    // run.
    std::sort(found.files.begin(), found.files.end());
    // Reported only when no file matched. Setting refused keeps the caller from adding a "not
    // found" message.
    if (found.files.empty() && !found.refused && fs::is_directory(status)) {
        Log::Error("resource '" + path + "' is a folder, not a file");
        found.refused = true;
    }
    return found;
}

/// A data asset file: {"type": class, "name": optional, "fields": {...}}.
void ReadDataAsset(const nlohmann::json& document, const std::string& typeName, const fs::path& file,
                   const std::string& label, Store& store, const std::string& resourcePath) {
    ReadContext context(label);
    const ClassInfo* info = ClassRegistry::Get().Find(typeName);
    const ClassInfo* assetBase = ClassRegistry::Get().Find(std::type_index(typeid(DataAsset)));
    {
        ReadContext::Scope scope(context, "type");
        if (info == nullptr) {
            context.Error("unknown type '" + typeName + "'");
            return;
        }
        // An abstract class, or one without a default constructor, has no factory. Returning here
        // leaves the store untouched, which LoadFile takes as a failed load.
        if (!info->IsA(*assetBase) || !info->factory) {
            context.Error("'" + typeName + "' is not a data asset that can be made");
            return;
        }
    }
    std::unique_ptr<Object> made = info->factory();
    // The file name without its extension is the default; a "name" member read below replaces it.
    made->SetName(file.stem().string());
    // In the store before its fields are read, so assets that refer to each other meet.
    Object* asset = made.get();
    const std::string key = file.string();
    store.loaded[key] = Entry{std::move(made), resourcePath};
    store.paths[asset] = resourcePath;
    // A bad member is reported and the loop goes on, so the asset stays in the store with whatever
    // could be read.
    for (const auto& [name, member] : document.items()) {
        ReadContext::Scope scope(context, name);
        if (name == "type") {
            continue;
        }
        if (name == "name") {
            std::string assetName;
            if (ReadString(assetName, member, context)) {
                asset->SetName(std::move(assetName));
            }
        } else if (name == "fields") {
            // The pointer goes in as Object*, the type the registered field addresses convert back
            // from.
            ReadRecord(info->type, asset, member, context);
        } else {
            context.Error("unknown member '" + name + "' of a data asset file (type, name, fields)");
        }
    }
}

/// Loads one file into the store (once); the loaded object or null.
Object* LoadFile(const fs::path& file, bool quietWithoutLoader) {
    Store& store = TheStore();
    const std::string key = file.string();
    // Also answers for an asset still being read: if A.json refers to B.json and B refers back to
    // A, the inner load gets the same A, perhaps with fields not filled yet.
    if (const auto found = store.loaded.find(key); found != store.loaded.end()) {
        return found->second.object.get();
    }
    const std::string resourcePath = RelativeName(file);
    const std::string extension = Lower(file.extension().string());
    std::unique_ptr<Object> object;
    if (extension == ".json") {
        ParsedJson parsed = ParseJsonFile(file, resourcePath);
        std::string typeName;
        if (!parsed.value) {
            Log::Error(parsed.error);
            return nullptr;
        }
        if (!HasTypeName(*parsed.value, typeName, parsed.error, resourcePath)) {
            Log::Error(parsed.error);
            return nullptr;
        }
        if (typeName == "Template") {
            object = ReadTemplate(*parsed.value, resourcePath);
        } else if (typeName == "Scene" || typeName == "BuildList") {
            if (!quietWithoutLoader) {
                Log::Error(resourcePath + " is a scene file; scenes load through the scene manager");
            }
            return nullptr;
        } else {
            ReadDataAsset(*parsed.value, typeName, file, resourcePath, store, resourcePath);
            // ReadDataAsset stores the object itself, so the result is looked up by key. The
            // lookup is done afresh because loads nested in the fields may have changed the map,
            // and a refused type leaves no entry.
            const auto found = store.loaded.find(key);
            return found != store.loaded.end() ? found->second.object.get() : nullptr;
        }
    } else if (const auto loader = store.loaders.find(extension); loader != store.loaders.end()) {
        object = loader->second(file, resourcePath);
    } else {
        if (!quietWithoutLoader) {
            Log::Error(resourcePath + ": no loader reads '" + extension + "' files");
        }
        return nullptr;
    }
    // Failures are not remembered: the next load of this path reads the file again.
    if (object == nullptr) {
        return nullptr;
    }
    // A name set by the reader wins; otherwise "icons/star.png" becomes "star".
    if (object->name().empty()) {
        object->SetName(file.stem().string());
    }
    Object* loaded = object.get();
    store.paths[loaded] = resourcePath;
    store.loaded[key] = Entry{std::move(object), resourcePath};
    return loaded;
}

} // namespace

Object* Resources::LoadObject(std::string_view path) {
    return LoadObject(path, std::type_index(typeid(Object)), [](const Object&) { return true; });
}

Object* Resources::LoadObject(std::string_view path, std::type_index type,
                              const std::function<bool(const Object&)>& fits) {
    const std::optional<std::string> normalised = Normalise(path);
    // An empty path would name the content folder itself, not a file. LoadAllObjects accepts it
    // and walks the whole tree.
    if (!normalised || normalised->empty()) {
        Log::Error("resource path refused (it must stay inside the content folder): '" + std::string(path) +
                   "'");
        return nullptr;
    }
    std::lock_guard lock(TheStore().mutex);
    const Found lookup = Candidates(*normalised);
    const std::vector<fs::path>& candidates = lookup.files;
    Object* other = nullptr;
    for (const fs::path& file : candidates) {
        // With several candidates, those without a loader are passed over silently, since another
        // may be the one wanted. With just one, its message explains the failure.
        Object* loaded = LoadFile(file, candidates.size() > 1);
        if (loaded != nullptr && fits(*loaded)) {
            return loaded;
        }
        // Remembers the last object that loaded but did not fit, for the error below; it stays in
        // the store.
        other = loaded != nullptr ? loaded : other;
    }
    // A single candidate that fails to load gets no message here, as that is reported while
    // loading it. Refused paths were already logged by Candidates.
    if (candidates.empty() && !lookup.refused) {
        Log::Error("resource not found: '" + *normalised + "' in " + Paths::ContentPath().string());
    } else if (other == nullptr && candidates.size() > 1) {
        Log::Error("resource '" + *normalised + "': none of its " + std::to_string(candidates.size()) +
                   " files could be loaded");
    } else if (other != nullptr) {
        const ClassInfo* wanted = ClassRegistry::Get().Find(type);
        const ClassInfo* found = ClassRegistry::Get().Of(*other);
        Log::Error("resource '" + *normalised + "' is a " +
                   (found ? found->fullName : std::string("resource")) + ", not a " +
                   (wanted ? wanted->fullName : std::string("resource of the asked type")));
    }
    return nullptr;
}

std::vector<Object*> Resources::LoadAllObjects(std::string_view folder,
                                               const std::function<bool(const Object&)>& fits) {
    std::vector<Object*> result;
    const std::optional<std::string> normalised = Normalise(folder);
    if (!normalised) {
        Log::Error("resource folder refused (it must stay inside the content folder): '" +
                   std::string(folder) + "'");
        return result;
    }
    std::lock_guard lock(TheStore().mutex);
    const fs::path root = Paths::ContentPath() / *normalised;
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code error;
    // Only collects paths; loading starts after the walk, in sorted order. By default this
    // iterator does not descend into symlinked folders.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from error, so one entry that cannot be examined does not end the walk.
        std::error_code entryError;
        if (it->is_directory(entryError)) {
            continue;
        }
        if (!it->is_regular_file(entryError)) {
            Log::Error("resource '" + RelativeName(it->path()) + "' skipped: not a regular file");
        } else if (!ContentFolder::Contains(it->path())) {
            Log::Error("resource '" + RelativeName(it->path()) +
                       "' refused: it leads out of the content folder through a symlink");
        } else {
            files.emplace_back(RelativeName(it->path()), it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& [name, file] : files) {
        // Objects that do not fit stay loaded, and later loads of their paths get the same
        // instances.
        if (Object* loaded = LoadFile(file, true); loaded != nullptr && fits(*loaded)) {
            result.push_back(loaded);
        }
    }
    return result;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::string> normalised = Normalise(path);
    if (!normalised || normalised->empty()) {
        Log::Error("resource path refused (it must stay inside the content folder): '" + std::string(path) +
                   "'");
        return std::nullopt;
    }
    const Found found = Candidates(*normalised);
    // The first file in name order decides: when it cannot be read, the others are not tried.
    for (const fs::path& file : found.files) {
        ReadableFile opened = ReadableFile::Open(file, FileKind::Text);
        if (std::optional<std::string> text = opened.ReadAll()) {
            return text;
        }
        Log::Error("cannot read the text resource " + opened.error());
        return std::nullopt;
    }
    if (found.refused) {
        return std::nullopt;
    }
    Log::Error("text resource not found: '" + *normalised + "' in " + Paths::ContentPath().string());
    return std::nullopt;
}

void Resources::AddLoader(std::string extension, Loader loader) {
    std::lock_guard lock(TheStore().mutex);
    // Lower case to match the lookup in LoadFile. A second loader for the same extension replaces
    // the first, and one for ".json" is not consulted, as LoadFile handles those files itself.
    TheStore().loaders[Lower(std::move(extension))] = std::move(loader);
}

std::string Resources::PathOf(const Object& object) {
    std::lock_guard lock(TheStore().mutex);
    const auto found = TheStore().paths.find(&object);
    return found != TheStore().paths.end() ? found->second : std::string();
}

void Resources::UnloadAll() {
    Store& store = TheStore();
    // Declared outside the locked block so the objects are destroyed after the mutex is released,
    // when the store is already empty. Added loaders are kept.
    std::unordered_map<std::string, Entry> loaded;
    {
        std::lock_guard lock(store.mutex);
        loaded.swap(store.loaded);
        store.paths.clear();
        ForgetTemplates();
    }
}

} // namespace platform
