/*
 * Registers the table class under its stored name, with ScriptableOverrideBase as base and one
 * field.
 */
#include "core/GUIDData.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
const auto registration = platform::RegisterClass<GUIDData, ScriptableOverrideBase>("Tamboro.Tools.GUIDData")
                              .Field("data", &GUIDData::data);
} // namespace
} // namespace Tamboro::Tools
