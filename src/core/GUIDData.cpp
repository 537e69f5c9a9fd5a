/*
 * Registers the identifier table class under its base, with the wrapped list as its one field.
 */
#include "core/GUIDData.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterGUIDDataTypes() {
    platform::RegisterClass<GUIDData, ScriptableOverrideBase>("Tamboro.Tools.GUIDData")
        .Field("data", &GUIDData::data);
}

} // namespace Tamboro::Tools
