/*
 * Registers DataAsset, based on Object, during static initialization so registry lookups find it.
 */
#include "platform/resources/DataAsset.h"

#include "platform/reflection/ClassRegistry.h"

namespace platform {
namespace {

const auto registration = RegisterClass<DataAsset, Object>("DataAsset");

} // namespace
} // namespace platform
