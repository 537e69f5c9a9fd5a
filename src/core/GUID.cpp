/*
 * Draws a fresh id on default construction, while copies keep theirs, and registers both fields by
 * name.
 */
#include "core/GUID.h"

#include "core/GUIDGenerator.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

GUID::GUID() : id(NewGUID()) {}

namespace {
const auto registration =
    platform::RegisterRecord<GUID>("Tamboro.Tools.GUID").Field("name", &GUID::name).Field("id", &GUID::id);
} // namespace

} // namespace Tamboro::Tools
