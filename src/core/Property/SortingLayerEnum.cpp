/*
 * Registers the sorting layer record with the reflection registry, so data can name its index and
 * id fields by these strings.
 */
#include "core/Property/SortingLayerEnum.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools::Property {

void RegisterSortingLayerEnumTypes() {
    platform::RegisterRecord<SortingLayerEnum>("Tamboro.Tools.Property.SortingLayerEnum")
        .Field("index", &SortingLayerEnum::index)
        .Field("id", &SortingLayerEnum::id);
}

} // namespace Tamboro::Tools::Property
