/*
 * Registers the Platform values with the class registry during static initialisation, pairing each
 * with its text name; a value added to the enum needs its own pair here to be registered too.
 */
#include "core/Platform.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
const auto registration =
    platform::RegisterEnum<Platform>("Tamboro.Tools.Platform", {{"NONE", Platform::NONE},
                                                                {"PC_WINDOWS", Platform::PC_WINDOWS},
                                                                {"IOS", Platform::IOS},
                                                                {"ANDROID", Platform::ANDROID},
                                                                {"AMAZON", Platform::AMAZON}});
} // namespace
} // namespace Tamboro::Tools
