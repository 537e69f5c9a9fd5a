/*
 * Registers the class during static initialisation and does nothing else; the class adds no
 * behaviour of its own.
 */
#include "core/Disable_Object_Amazon.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
const auto registration = platform::RegisterClass<Disable_Object_Amazon, platform::Behaviour>(
    "Tamboro.Tools.Disable_Object_Amazon");
} // namespace
} // namespace Tamboro::Tools
