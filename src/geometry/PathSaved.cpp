/*
 * Registers PathSaved as a kind of DataAsset during static initialisation, exposing its curve
 * under the field name "path".
 */
#include "geometry/PathSaved.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
const auto registration = platform::RegisterClass<PathSaved, platform::DataAsset>("Tamboro.Tools.PathSaved")
                              .Field("path", &PathSaved::path);
} // namespace
} // namespace Tamboro::Tools
