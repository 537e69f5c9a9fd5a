/*
 * Registers AutoLoad during static initialisation, with ScriptableOverrideBase as its base and its
 * template list as a field.
 */
#include "core/AutoLoad.h"

#include "core/MonoSingletonBase.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
const auto registration = platform::RegisterClass<AutoLoad, ScriptableOverrideBase>("Tamboro.Tools.AutoLoad")
                              .Field("resources", &AutoLoad::resources);
} // namespace
} // namespace Tamboro::Tools
