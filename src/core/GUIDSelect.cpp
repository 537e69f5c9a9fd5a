/*
 * Resolves a selected id to its name through a table and registers both selection types.
 */
#include "core/GUIDSelect.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

std::string GUIDSelect::Name() const {
    // The default table may be missing too, hence the null test below.
    GUIDData* table = data ? data.get() : GUIDData::GetDefaultData();
    return table != nullptr ? table->NameFromId(value) : "";
}

std::string GUIDSelectOverride::Name() const {
    if (GUIDData* table = data.get()) {
        return table->NameFromId(value);
    }
    return GUIDSelect::Name();
}

void RegisterGUIDSelectTypes() {
    platform::RegisterRecord<GUIDSelect>("Tamboro.Tools.GUIDSelect")
        .Field("data", &GUIDSelect::data)
        .Field("value", &GUIDSelect::value);
    // Lists no fields: the table and the value are declared on the base.
    platform::RegisterRecord<GUIDSelectOverride, GUIDSelect>("Tamboro.Tools.GUIDSelectOverride");
}

} // namespace Tamboro::Tools
