#include "core/Disable_Object_Amazon.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterDisable_Object_AmazonTypes() {
    platform::RegisterClass<Disable_Object_Amazon, platform::Behaviour>(
        "Tamboro.Tools.Disable_Object_Amazon");
}

} // namespace Tamboro::Tools
