/*
 * Builds name and identifier records, with a generated identifier by default, and registers their
 * fields for data.
 */
#include "game/GUID.h"

#include "core/GUIDGenerator.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

GUID::GUID() : id(Tools::NewGUID()) {}

// The identifier is taken as given: an empty one stays empty and none is generated.
GUID::GUID(std::string displayName, std::string identifier)
    : name(std::move(displayName)), id(std::move(identifier)) {}

void RegisterGameGUIDTypes() {
    platform::RegisterRecord<GUID>("Tamboro.ZibboGloomfen.GUID")
        .Field("name", &GUID::name)
        .Field("id", &GUID::id);
}

} // namespace Tamboro::ZibboGloomfen
