/*
 * Builds a lookup of trigger ids and names from the asset's rows, either when the asset is loaded
 * or at the first query.
 */
#include "game/TriggerData.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void TriggerData::Init() {
    // AddIdName keeps the first entry of an id, so without the clear a renamed row would keep its
    // old name.
    ids.clear();
    for (const ZibboGloomfen::GUID& type : data) {
        AddIdName(ids, type.id, type.name, name());
    }
    _built = true;
}

void TriggerData::Build() {
    // Once built, later edits to data do not show until Init runs again.
    if (!_built) {
        Init();
    }
}

std::vector<std::string> TriggerData::GetIds() {
    Build();
    return KeysOf(ids);
}

std::vector<std::string> TriggerData::GetNames() {
    Build();
    return ValuesOf(ids);
}

const std::string* TriggerData::NameFromId(const std::string& id) {
    Build();
    return FindName(ids, id);
}

void RegisterTriggerDataTypes() {
    platform::RegisterClass<TriggerData, ScriptableOverrideBase>("Tamboro.ZibboGloomfen.TriggerData")
        .Field("data", &TriggerData::data);
}

} // namespace Tamboro::ZibboGloomfen
