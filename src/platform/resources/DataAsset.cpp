/*
 * Enters DataAsset in the class registry, where ReadDataAsset looks up its ClassInfo.
 */
#include "platform/resources/DataAsset.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void RegisterDataAssetTypes() {
    RegisterClass<DataAsset, Object>("DataAsset");
}

} // namespace platform
