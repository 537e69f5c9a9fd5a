/*
 * Turns a selected id into its name through a table, and registers both selection types.
 */
#include "core/GUIDSelect.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

std::string GUIDSelect::Name() const {
    // The default table is fetched only when none is set, and may itself be null.
    GUIDData* table = data ? data.get() : GUIDData::GetDefaultData();
    return table != nullptr ? table->NameFromId(value) : "";
}

std::string GUIDSelectOverride::Name() const {
    if (GUIDData* table = data.get()) {
        return table->NameFromId(value);
    }
    // Reached only with no table set, so the base goes on to the default one.
    return GUIDSelect::Name();
}

namespace {
const auto registration = platform::RegisterRecord<GUIDSelect>("Tamboro.Tools.GUIDSelect")
                              .Field("data", &GUIDSelect::data)
                              .Field("value", &GUIDSelect::value);
const auto overrideRegistration =
    platform::RegisterRecord<GUIDSelectOverride, GUIDSelect>("Tamboro.Tools.GUIDSelectOverride");
} // namespace

} // namespace Tamboro::Tools
