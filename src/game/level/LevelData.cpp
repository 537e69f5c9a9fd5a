/*
 * Answers questions about the ordered level list: which scene an index means, whether another
 * level follows, which ghost templates a level may deal, and where a scene stands in the list.
 * Ghost ids are resolved through the default ghost table each time they are asked for, so nothing
 * is cached here.
 */
#include "game/level/LevelData.h"

#include "game/GhostsData.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RegisterLevelDataTypes() {
    platform::RegisterRecord<LevelData::Tuple>("Tamboro.ZibboGloomfen.LevelData.Tuple")
        .Field("scene", &LevelData::Tuple::scene)
        .Field("selectionGhost", &LevelData::Tuple::selectionGhost);
    platform::RegisterClass<LevelData, platform::DataAsset>("Tamboro.ZibboGloomfen.LevelData")
        .Field("mapScene", &LevelData::mapScene)
        .Field("levels", &LevelData::levels);
}

std::string LevelData::GetLevel(int index) const {
    if (levels.empty()) {
        return {};
    }
    const int clamped = std::clamp(index, 0, static_cast<int>(levels.size()) - 1);
    return levels[static_cast<std::size_t>(clamped)].scene;
}

// The size is cast to int before 1 is taken off, so an empty list gives -1 instead of wrapping.
// With three levels, 0 and 1 have a next one and 2 has none.
bool LevelData::HasNextLevel(int level) const {
    return level < static_cast<int>(levels.size()) - 1;
}

std::vector<platform::SceneObject*> LevelData::GetGhostsLevel(int level) const {
    std::vector<platform::SceneObject*> result;
    GhostsData* table = GhostsData::GetDefaultData();
    if (table == nullptr) {
        return result;
    }
    std::vector<std::string> ids;
    if (level >= 0 && level < static_cast<int>(levels.size())) {
        ids = levels[static_cast<std::size_t>(level)].selectionGhost;
    }
    // An index outside the list leaves ids empty too, so it gets every kind of the table.
    if (ids.empty()) {
        ids = table->GetIds();
    }
    for (const std::string& id : ids) {
        platform::SceneObject* prefab = table->GetPrefab(id);
        // Ids without a template are dropped, and two ids sharing a template count once, so the
        // result's size is the number of distinct kinds.
        if (prefab != nullptr && std::find(result.begin(), result.end(), prefab) == result.end()) {
            result.push_back(prefab);
        }
    }
    return result;
}

int LevelData::IndexOfScene(const std::string& scene) const {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].scene == scene) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Tamboro::ZibboGloomfen
