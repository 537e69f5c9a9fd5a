#include "core/Property/LayerMaskEnum.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools::Property {

void RegisterLayerMaskEnumTypes() {
    platform::RegisterRecord<LayerMaskEnum>("Tamboro.Tools.Property.LayerMaskEnum")
        .Field("index", &LayerMaskEnum::index)
        .Field("id", &LayerMaskEnum::id);
}

} // namespace Tamboro::Tools::Property
