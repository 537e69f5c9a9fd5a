/*
 * Registers the stored layer's two fields with the reflection registry during static
 * initialisation, under the names given here as strings.
 */
#include "core/Property/LayerMaskEnum.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools::Property {
namespace {
const auto registration = platform::RegisterRecord<LayerMaskEnum>("Tamboro.Tools.Property.LayerMaskEnum")
                              .Field("index", &LayerMaskEnum::index)
                              .Field("id", &LayerMaskEnum::id);
} // namespace
} // namespace Tamboro::Tools::Property
