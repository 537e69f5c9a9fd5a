/*
 * Registers the selector record during static initialisation, so stored data can fill the animator
 * reference, the name and the index by these field names.
 */
#include "animation/AnimationSelector.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {

const auto registration = platform::RegisterRecord<AnimationSelector>("Tamboro.Tools.AnimationSelector")
                              .Field("animator", &AnimationSelector::animator)
                              .Field("name", &AnimationSelector::name)
                              .Field("index", &AnimationSelector::index);

} // namespace
} // namespace Tamboro::Tools
