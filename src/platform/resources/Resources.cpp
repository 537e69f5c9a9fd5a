/*
 * Turns resource paths into loaded objects or text, from the content folder first and then from
 * mounted archives. A lookup normalises the path and gathers candidate files, turning to archive
 * entries when the folder has none and refused nothing. Candidates are loaded into one
 * process-wide store, which owns the objects, and tested against the caller's predicate. JSON
 * documents become templates or data assets; other extensions go to registered loaders. The
 * helpers that touch the store take no lock themselves, so the public methods lock its mutex
 * before calling them.
 */
#include "platform/resources/Resources.h"

#include "platform/archive/AssetArchive.h"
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

// Owns one loaded object. Erasing the entry destroys the object, and raw pointers handed out by
// earlier loads end with it.
struct Entry {
    std::unique_ptr<Object> object;
    std::string resourcePath;
};

/// An archive searched after the content folder; its serial keeps what was loaded from it apart
/// from what a later archive of the same label holds.
struct Mounted {
    std::shared_ptr<AssetArchive> archive;
    int serial = 0;
};

// The maps depend on each other: paths is keyed by objects that loaded owns, and answers holds
// keys of loaded. UnloadAll therefore empties all three under one lock.
struct Store {
    // Recursive, because loaders and field reads run while it is held and may load further
    // resources on the same thread.
    std::recursive_mutex mutex;
    std::vector<Mounted> archives;
    // Goes up with each mount and is not reset by UnloadAll, so a key such as "archive 1:a.png" is
    // not built again for a later archive.
    int nextSerial = 1;
    /// By absolute file path, so another content folder never answers from this one's files.
    std::unordered_map<std::string, Entry> loaded;
    std::unordered_map<const Object*, std::string> paths;
    // Keyed by extension with its dot, in lower case. UnloadAll leaves these in place, so loaders
    // are registered once.
    std::map<std::string, Resources::Loader> loaders;
    /// The file a resource path led to, when it led to one alone.
    std::unordered_map<std::string, std::string> answers;
};

// Built on first use, so a loader may be added during static initialisation, whatever the order of
// the source files.
Store& TheStore() {
    static Store store;
    return store;
}

/// A resource path: relative to the content folder, a leading '/' allowed.
std::optional<std::string> Normalise(std::string_view path) {
    // Every leading separator goes, so "//data/a" becomes "data/a" and is read relative to the
    // content folder instead of as an absolute path. A path of separators alone ends up empty.
    while (!path.empty() && (path.front() == '/' || path.front() == '\\')) {
        path.remove_prefix(1);
    }
    return ContentFolder::Normalise(path);
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string RelativeName(const fs::path& file) {
    // Works on the text of the path alone, without following symlinks, and gives '/' as separator
    // on every platform.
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

// A file at the exact path is the sole answer. Otherwise the parent folder is listed: "data/hero"
// looks in "data" for entries with the stem "hero" and can give both hero.json and hero.png.
Found Candidates(const std::string& path) {
    const fs::path exact = Paths::ContentPath() / path;
    const auto leaves = [](const std::string& name) {
        Log::Error("resource '" + name + "' refused: it leads out of the content folder through a symlink");
    };
    std::error_code error;
    const auto status = fs::status(exact, error);
    // A folder at the exact path does not end the search, so "enemies" can still find enemies.json
    // beside a folder named enemies.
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
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        // stem() drops the last extension alone, so "a.b" finds "a.b.json" but "a" does not.
        // Entries without an extension could match only by their exact name, which was tried
        // above.
        if (entry.stem().string() != stem || entry.extension().empty()) {
            continue;
        }
        if (!ContentFolder::Contains(entry)) {
            leaves(RelativeName(entry));
            // The walk goes on, as another file with the same stem may be acceptable. The flag
            // counts for callers only if no file is found.
            found.refused = true;
            continue;
        }
        found.files.push_back(entry);
    }
    // Directory order is unspecified; sorting makes the choice between hero.json and hero.png the
    // same on every machine.
    std::sort(found.files.begin(), found.files.end());
    if (found.files.empty() && !found.refused && fs::is_directory(status)) {
        Log::Error("resource '" + path + "' is a folder, not a file");
        found.refused = true;
    }
    return found;
}

/// A data asset file: {"type": class, "name": optional, "fields": {...}}.
void ReadDataAsset(const nlohmann::json& document, const std::string& typeName, const std::string& key,
                   const std::string& stem, const std::string& label, Store& store,
                   const std::string& resourcePath) {
    ReadContext context(label);
    const ClassInfo* info = ClassRegistry::Get().Find(typeName);
    // Dereferenced below without a check, so RegisterDataAssetTypes must have run before any data
    // asset is loaded.
    const ClassInfo* assetBase = ClassRegistry::Get().Find(std::type_index(typeid(DataAsset)));
    {
        ReadContext::Scope scope(context, "type");
        if (info == nullptr) {
            context.Error("unknown type '" + typeName + "'");
            return;
        }
        // A class without a factory is registered but cannot be created here, so it is turned away
        // before anything enters the store.
        if (!info->IsA(*assetBase) || !info->factory) {
            context.Error("'" + typeName + "' is not a data asset that can be made");
            return;
        }
    }
    std::unique_ptr<Object> made = info->factory();
    // The file's stem is the default name; a "name" member read below replaces it.
    made->SetName(stem);
    // In the store before its fields are read, so assets that refer to each other meet.
    Object* asset = made.get();
    store.loaded[key] = Entry{std::move(made), resourcePath};
    store.paths[asset] = resourcePath;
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
            // The asset is passed as an Object pointer, the form FieldInfo asks for with classes
            // derived from Object. Errors go to the context, and the asset stays in the store
            // whatever they are.
            ReadRecord(info->type, asset, member, context);
        } else {
            context.Error("unknown member '" + name + "' of a data asset file (type, name, fields)");
        }
    }
}

/// Keeps a loaded object under its key.
Object* Keep(Store& store, std::unique_ptr<Object> object, const std::string& key,
             const std::string& resourcePath, const std::string& stem) {
    // A failed read leaves no trace in the store, so the next request for the same path tries
    // again.
    if (object == nullptr) {
        return nullptr;
    }
    if (object->name().empty()) {
        object->SetName(stem);
    }
    // Taken before the move below empties the unique pointer; it serves both as the key in paths
    // and as the result.
    Object* loaded = object.get();
    store.paths[loaded] = resourcePath;
    store.loaded[key] = Entry{std::move(object), resourcePath};
    return loaded;
}

/// A JSON resource, from a file or an archive: a template or a data asset.
Object* LoadDocument(ParsedJson parsed, const std::string& key, const std::string& resourcePath,
                     const std::string& stem, bool quiet) {
    Store& store = TheStore();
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
        return Keep(store, ReadTemplate(*parsed.value, resourcePath), key, resourcePath, stem);
    }
    // Quiet callers are going through several candidates or a whole folder, where meeting a scene
    // file is no mistake.
    if (typeName == "Scene" || typeName == "BuildList") {
        if (!quiet) {
            Log::Error(resourcePath + " is a scene file; scenes load through the scene manager");
        }
        return nullptr;
    }
    ReadDataAsset(*parsed.value, typeName, key, stem, resourcePath, store, resourcePath);
    // Looked up afresh because ReadDataAsset returns nothing: no entry means the type was refused.
    // Fields may have loaded other assets meanwhile, which can rehash the map and invalidate
    // iterators.
    const auto found = store.loaded.find(key);
    return found != store.loaded.end() ? found->second.object.get() : nullptr;
}

/// Loads one file into the store (once); the loaded object or null.
Object* LoadFile(const fs::path& file, bool quietWithoutLoader) {
    Store& store = TheStore();
    const std::string key = file.string();
    // Also ends cycles between data assets: an asset whose fields are still being read is already
    // here and is returned as it stands.
    if (const auto found = store.loaded.find(key); found != store.loaded.end()) {
        return found->second.object.get();
    }
    const std::string resourcePath = RelativeName(file);
    const std::string extension = Lower(file.extension().string());
    const std::string stem = file.stem().string();
    // JSON is tested before the loaders, so a loader added for ".json" is not consulted.
    if (extension == ".json") {
        return LoadDocument(ParseJsonFile(file, resourcePath), key, resourcePath, stem, quietWithoutLoader);
    }
    if (const auto loader = store.loaders.find(extension); loader != store.loaders.end()) {
        return Keep(store, loader->second(file, resourcePath), key, resourcePath, stem);
    }
    if (!quietWithoutLoader) {
        Log::Error(resourcePath + ": no loader reads '" + extension + "' files");
    }
    return nullptr;
}

/// An entry of a mounted archive that a resource path names.
struct ArchiveEntry {
    Mounted mounted;
    std::string name;
};

/// The entries a resource path may name in the mounted archives: the entry itself, or the entries
/// of that name with any extension, by the same rule as files, each archive in mount order.
std::vector<ArchiveEntry> ArchiveCandidates(const std::string& path) {
    std::vector<ArchiveEntry> found;
    for (const Mounted& mounted : TheStore().archives) {
        // An exact entry rules out the other extensions in its own archive only. With "ui/logo" in
        // the first archive and "ui/logo.png" in the second, both are returned, in that order.
        if (mounted.archive->Contains(path)) {
            found.push_back({mounted, path});
            continue;
        }
        std::vector<std::string> named;
        for (const std::string& name : mounted.archive->names()) {
            const fs::path entry(name);
            // Same folder, same stem and some extension, as in Candidates: "ui/logo" matches
            // "ui/logo.png" but neither "ui/logo2.png" nor "ui/old/logo.png".
            if (entry.parent_path() == fs::path(path).parent_path() &&
                entry.stem() == fs::path(path).filename() && !entry.extension().empty()) {
                named.push_back(name);
            }
        }
        std::sort(named.begin(), named.end());
        for (std::string& name : named) {
            // Copies the Mounted, and with it a share of the archive, so the entry stays readable
            // even if a loader unmounts that archive meanwhile.
            found.push_back({mounted, std::move(name)});
        }
    }
    return found;
}

/// Loads one archive entry into the store (once). Pictures and sounds are read by their loaders
/// from a copy in the cache folder, as those read files.
Object* LoadEntry(const ArchiveEntry& entry, bool quiet) {
    Store& store = TheStore();
    // Entry "ui/logo.png" of the archive with serial 2 gets the key "archive 2:ui/logo.png", apart
    // from the file paths that key content folder files.
    const std::string key = "archive " + std::to_string(entry.mounted.serial) + ":" + entry.name;
    if (const auto found = store.loaded.find(key); found != store.loaded.end()) {
        return found->second.object.get();
    }
    const fs::path name(entry.name);
    const std::string extension = Lower(name.extension().string());
    const std::string stem = name.stem().string();
    const auto loader = store.loaders.find(extension);
    // Checked before the bytes are read, so an entry nothing can load costs no read. For ".json"
    // the iterator may be the end, but that case returns before it is dereferenced.
    if (extension != ".json" && loader == store.loaders.end()) {
        if (!quiet) {
            Log::Error(entry.name + " (in " + entry.mounted.archive->label() + "): no loader reads '" +
                       extension + "' files");
        }
        return nullptr;
    }
    std::string error;
    const std::optional<std::string> bytes = entry.mounted.archive->Read(entry.name, error);
    if (!bytes) {
        Log::Error(error);
        return nullptr;
    }
    if (extension == ".json") {
        return LoadDocument(ParseJson(*bytes, entry.name), key, entry.name, stem, quiet);
    }
    // The hash of the label gives each archive its own folder, so entries of the same name from
    // differently labelled archives do not overwrite each other.
    const fs::path copy = Paths::CachePath() / "archives" /
                          std::to_string(std::hash<std::string>{}(entry.mounted.archive->label())) /
                          entry.name;
    // A copy left by an earlier run that holds the same bytes is used as it is.
    std::error_code made;
    fs::create_directories(copy.parent_path(), made);
    // The size is compared first, so a copy of another length is replaced without being read.
    // file_size resets the error code, so a failure to create the folders shows when the write
    // fails.
    const bool same = fs::file_size(copy, made) == bytes->size() && !made && ReadFileWhole(copy) == bytes;
    if (!same && !WriteFileWhole(copy, *bytes)) {
        return nullptr;
    }
    return Keep(store, loader->second(copy, entry.name), key, entry.name, stem);
}

} // namespace

// Accepts any object, so the first candidate that loads is the result.
Object* Resources::LoadObject(std::string_view path) {
    return LoadObject(path, std::type_index(typeid(Object)), [](const Object&) { return true; });
}

Object* Resources::LoadObject(std::string_view path, std::type_index type,
                              const std::function<bool(const Object&)>& fits) {
    const std::optional<std::string> normalised = Normalise(path);
    if (!normalised || normalised->empty()) {
        Log::Error("resource path refused (it must stay inside the content folder): '" + std::string(path) +
                   "'");
        return nullptr;
    }
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // A scene names the same few pictures and clips thousands of times: once a path has led to
    // one loaded file, that file answers it without asking the file system again.
    const std::string asked = (Paths::ContentPath() / *normalised).string();
    // An answer counts only while its file is still loaded and fits the type asked for now;
    // otherwise the full lookup runs and reports the error.
    if (const auto known = store.answers.find(asked); known != store.answers.end()) {
        if (const auto found = store.loaded.find(known->second); found != store.loaded.end()) {
            Object* loaded = found->second.object.get();
            if (loaded != nullptr && fits(*loaded)) {
                return loaded;
            }
        }
    }
    const Found lookup = Candidates(*normalised);
    const std::vector<fs::path>& candidates = lookup.files;
    Object* other = nullptr;
    for (const fs::path& file : candidates) {
        // With several candidates, one that no loader reads is expected, so it is passed over
        // silently; a single candidate has to explain its failure.
        Object* loaded = LoadFile(file, candidates.size() > 1);
        if (loaded != nullptr && fits(*loaded)) {
            // With several files the type asked for decides: "hero" may mean hero.png for one
            // caller and hero.json for another, so no single answer is remembered.
            if (candidates.size() == 1) {
                store.answers[asked] = file.string();
            }
            return loaded;
        }
        // Remembers something that loaded but had the wrong type, so the error can name what was
        // found instead of "not found".
        other = loaded != nullptr ? loaded : other;
    }
    // A refusal stops the search here: it is already logged, and an archive entry must not stand
    // in for a refused file.
    if (candidates.empty() && !lookup.refused) {
        const std::vector<ArchiveEntry> entries = ArchiveCandidates(*normalised);
        for (const ArchiveEntry& entry : entries) {
            Object* loaded = LoadEntry(entry, entries.size() > 1);
            if (loaded != nullptr && fits(*loaded)) {
                return loaded;
            }
            other = loaded != nullptr ? loaded : other;
        }
    }
    if (candidates.empty() && !lookup.refused && other == nullptr) {
        Log::Error("resource not found: '" + *normalised + "' in " + Paths::ContentPath().string() +
                   (TheStore().archives.empty() ? "" : " or its mounted archives"));
    } else if (other == nullptr && candidates.size() > 1) {
        Log::Error("resource '" + *normalised + "': none of its " + std::to_string(candidates.size()) +
                   " files could be loaded");
    } else if (other != nullptr) {
        // Either lookup can give null for an unregistered class, so the message has a general
        // wording for both.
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
    // Unlike in LoadObject, an empty path is accepted and means the whole content folder.
    if (!normalised) {
        Log::Error("resource folder refused (it must stay inside the content folder): '" +
                   std::string(folder) + "'");
        return result;
    }
    std::lock_guard lock(TheStore().mutex);
    const fs::path root = Paths::ContentPath() / *normalised;
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code error;
    // A missing folder sets the error and ends the loop at once, leaving the archives to supply
    // the result.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // A symlink to a folder counts as a folder here, and the iterator does not descend into it
        // by default. The separate error code keeps one unreadable entry from ending the walk.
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
    // Then what the archives add under the folder, an entry of a name already found passed over.
    std::vector<std::pair<std::string, ArchiveEntry>> entries;
    // The trailing slash keeps "ui" from matching "ui2/logo.png"; an empty prefix matches every
    // entry.
    const std::string prefix = normalised->empty() ? std::string() : *normalised + "/";
    for (const Mounted& mounted : TheStore().archives) {
        for (const std::string& name : mounted.archive->names()) {
            const auto known = [&](const auto& item) { return item.first == name; };
            if (name.starts_with(prefix) && std::none_of(files.begin(), files.end(), known) &&
                std::none_of(entries.begin(), entries.end(), known)) {
                entries.emplace_back(name, ArchiveEntry{mounted, name});
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto file = files.begin();
    auto entry = entries.begin();
    // Merges the two sorted lists by name, so files and archive entries come out in one order. No
    // name is in both, as duplicates were left out above. Files "a", "c" and entry "b" load as a,
    // b, c.
    while (file != files.end() || entry != entries.end()) {
        Object* loaded = nullptr;
        if (entry == entries.end() || (file != files.end() && file->first < entry->first)) {
            loaded = LoadFile((file++)->second, true);
        } else {
            loaded = LoadEntry((entry++)->second, true);
        }
        if (loaded != nullptr && fits(*loaded)) {
            result.push_back(loaded);
        }
    }
    return result;
}

// Text is not kept in the store; each call reads it again.
std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::string> normalised = Normalise(path);
    if (!normalised || normalised->empty()) {
        Log::Error("resource path refused (it must stay inside the content folder): '" + std::string(path) +
                   "'");
        return std::nullopt;
    }
    const Found found = Candidates(*normalised);
    // Returns in its first pass: the first file in name order decides, and if it cannot be read
    // neither the other files nor the archives are tried.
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
    std::lock_guard lock(TheStore().mutex);
    // Likewise settled by the first entry, in mount order and then name order, whether or not it
    // can be read.
    for (const ArchiveEntry& entry : ArchiveCandidates(*normalised)) {
        std::string error;
        std::optional<std::string> text = entry.mounted.archive->Read(entry.name, error);
        if (!text) {
            Log::Error("cannot read the text resource " + error);
        }
        return text;
    }
    Log::Error("text resource not found: '" + *normalised + "' in " + Paths::ContentPath().string());
    return std::nullopt;
}

void Resources::AddLoader(std::string extension, Loader loader) {
    std::lock_guard lock(TheStore().mutex);
    // Lowered here as the extension is on lookup, so ".PNG" and ".png" share one loader. A second
    // loader for an extension replaces the first.
    TheStore().loaders[Lower(std::move(extension))] = std::move(loader);
}

std::string Resources::PathOf(const Object& object) {
    std::lock_guard lock(TheStore().mutex);
    // The address is only compared, so any object may be asked about; one that did not come from
    // the store gives an empty string.
    const auto found = TheStore().paths.find(&object);
    return found != TheStore().paths.end() ? found->second : std::string();
}

void Resources::Mount(std::shared_ptr<AssetArchive> archive) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const std::string label = archive->label();
    std::erase_if(store.archives, [&](const Mounted& mounted) { return mounted.archive->label() == label; });
    // A replaced archive loses its place: the new one is searched last. Its new serial also means
    // that "a.png" is read again from it, even if the old archive's "a.png" is still loaded.
    store.archives.push_back({std::move(archive), store.nextSerial++});
}

void Resources::Unmount(const std::string& label) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Objects loaded from the archive stay alive until UnloadAll, but lookups by path no longer
    // reach them. An unknown label changes nothing.
    std::erase_if(store.archives, [&](const Mounted& mounted) { return mounted.archive->label() == label; });
}

std::vector<std::shared_ptr<AssetArchive>> Resources::MountedArchives() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // A snapshot that shares ownership, so the caller can use it after the lock is released and
    // archives are unmounted.
    std::vector<std::shared_ptr<AssetArchive>> result;
    for (const Mounted& mounted : store.archives) {
        result.push_back(mounted.archive);
    }
    return result;
}

void Resources::UnloadAll() {
    Store& store = TheStore();
    // Declared outside the locked block, so the objects and archives are destroyed after the mutex
    // is released. Destructors that call back into Resources then find the store already empty.
    std::unordered_map<std::string, Entry> loaded;
    std::vector<Mounted> archives;
    {
        std::lock_guard lock(store.mutex);
        archives.swap(store.archives);
        loaded.swap(store.loaded);
        store.paths.clear();
        store.answers.clear();
        ForgetTemplates();
    }
}

} // namespace platform
