/*
 * Looks up ghost kinds by identifier and lists their ids and names. The lists come from a table
 * that Init builds from data, while the lookups by id search data itself and work before Init. A
 * change to data after Init therefore shows in GetPrefab and GetNameFromId at once, but in the
 * lists only after another Init.
 */
#include "game/GhostsData.h"

#include "game/IdNameTable.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void GhostsData::Init() {
    // Cleared first, so a repeated Init leaves no entries from earlier data.
    ids.clear();
    for (const GhostGUID& kind : data) {
        AddIdName(ids, kind.id, kind.name, name());
    }
    _built = true;
}

std::vector<std::string> GhostsData::GetIds() {
    if (!_built) {
        Init();
    }
    return KeysOf(ids);
}

std::vector<std::string> GhostsData::GetNames() {
    if (!_built) {
        Init();
    }
    return ValuesOf(ids);
}

platform::SceneObject* GhostsData::GetPrefab(const std::string& id) const {
    const GhostGUID* kind = Find(id);
    // Null can mean an unknown id or a kind whose prefab reference is empty.
    return kind != nullptr ? kind->prefab.get() : nullptr;
}

std::string GhostsData::GetNameFromId(const std::string& id) const {
    const GhostGUID* kind = Find(id);
    // An unknown id and a kind without a name both give an empty string.
    return kind != nullptr ? kind->name : std::string();
}

// When two kinds share an id, the first in data wins. The result points into data, so it holds
// only until that list changes.
const GhostsData::GhostGUID* GhostsData::Find(const std::string& id) const {
    for (const GhostGUID& kind : data) {
        if (kind.id == id) {
            return &kind;
        }
    }
    return nullptr;
}

void RegisterGhostsDataTypes() {
    platform::RegisterRecord<GhostsData::GhostGUID>("Tamboro.ZibboGloomfen.GhostsData.GhostGUID")
        .Field("prefab", &GhostsData::GhostGUID::prefab)
        .Field("id", &GhostsData::GhostGUID::id)
        .Field("name", &GhostsData::GhostGUID::name);
    platform::RegisterClass<GhostsData, ScriptableOverrideBase>("Tamboro.ZibboGloomfen.GhostsData")
        .Field("data", &GhostsData::data);
}

} // namespace Tamboro::ZibboGloomfen
