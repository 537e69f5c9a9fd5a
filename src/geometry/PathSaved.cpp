/*
 * Makes the curve asset known to the class registry, with its curve as the registered field.
 */
#include "geometry/PathSaved.h"

#include "geometry/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterPathSavedTypes() {
    platform::RegisterClass<PathSaved, platform::DataAsset>("Tamboro.Tools.PathSaved")
        .Field("path", &PathSaved::path);
}

} // namespace Tamboro::Tools
