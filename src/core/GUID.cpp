/*
 * Gives each default-constructed record a fresh id while its name starts empty, and registers both
 * fields by name.
 */
#include "core/GUID.h"

#include "core/GUIDGenerator.h"
#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

GUID::GUID() : id(NewGUID()) {}

void RegisterCoreGUIDTypes() {
    platform::RegisterRecord<GUID>("Tamboro.Tools.GUID").Field("name", &GUID::name).Field("id", &GUID::id);
}

} // namespace Tamboro::Tools
