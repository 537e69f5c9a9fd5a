/*
 * Registers the stored sorting layer's index and id with the reflection registry during static
 * initialisation, under those same names.
 */
#include "core/Property/SortingLayerEnum.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools::Property {
namespace {
const auto registration =
    platform::RegisterRecord<SortingLayerEnum>("Tamboro.Tools.Property.SortingLayerEnum")
        .Field("index", &SortingLayerEnum::index)
        .Field("id", &SortingLayerEnum::id);
} // namespace
} // namespace Tamboro::Tools::Property
