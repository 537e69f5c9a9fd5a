/*
 * Reads the ordered list of scene paths from JSON and answers lookups by position, name or path. A
 * fault in the document as a whole is logged and gives an empty list, while a fault in one entry
 * costs only that entry. The lookups work on the paths alone; names are derived on demand.
 */
#include "platform/scene/BuildList.h"

#include "platform/data/JsonFile.h"
#include "platform/files/ContentFolder.h"
#include "platform/log/Log.h"

namespace platform {

BuildList BuildList::Read(const std::filesystem::path& contentFolder) {
    BuildList list;
    const std::string label(FileName);
    ParsedJson parsed = ParseJsonFile(contentFolder / FileName, label);
    if (!parsed.value) {
        Log::Error(parsed.error);
        return list;
    }
    std::string typeName;
    if (!HasTypeName(*parsed.value, typeName, parsed.error, label)) {
        Log::Error(parsed.error);
        return list;
    }
    if (typeName != "BuildList") {
        Log::Error(label + " at /type: expected \"BuildList\", got '" + typeName + "'");
        return list;
    }
    const nlohmann::json* scenes = FindMember(*parsed.value, "scenes");
    if (scenes == nullptr || !scenes->is_array()) {
        Log::Error(label + " at /scenes: expected an array of scene paths");
        return list;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        if (const std::string* path = StringOf(&(*scenes)[i])) {
            if (!ContentFolder::Normalise(*path) || path->empty()) {
                Log::Error(label + " at /scenes/" + std::to_string(i) + ": the scene path '" + *path +
                           "' must stay inside the content folder");
                // A refused entry takes no position: if the second of three paths is refused, the
                // third gets build index 1, while errors count by place in the file.
                continue;
            }
            list._paths.push_back(*path);
        } else {
            Log::Error(label + " at /scenes/" + std::to_string(i) + ": expected a scene path (a string)");
        }
    }
    return list;
}

std::string BuildList::PathAt(int index) const {
    return index >= 0 && index < size() ? _paths[static_cast<std::size_t>(index)] : std::string();
}

std::string BuildList::NameAt(int index) const {
    return NameOf(PathAt(index));
}

std::string BuildList::NameOf(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

// Tries the three forms on one path before going to the next, so the earliest scene wins: with
// "a/Menu.json" before "b/Menu.json", "Menu" gives the first. The match is exact, and
// generic_string keeps forward slashes on every platform.
int BuildList::Find(std::string_view nameOrPath) const {
    for (int i = 0; i < size(); ++i) {
        const std::string& path = _paths[static_cast<std::size_t>(i)];
        const std::filesystem::path withoutExtension = std::filesystem::path(path).replace_extension();
        if (path == nameOrPath || withoutExtension.generic_string() == nameOrPath ||
            NameOf(path) == nameOrPath) {
            return i;
        }
    }
    return -1;
}

} // namespace platform
