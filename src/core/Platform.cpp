#include "core/Platform.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterPlatformTypes() {
    platform::RegisterEnum<Platform>("Tamboro.Tools.Platform", {{"NONE", Platform::NONE},
                                                                {"PC_WINDOWS", Platform::PC_WINDOWS},
                                                                {"IOS", Platform::IOS},
                                                                {"ANDROID", Platform::ANDROID},
                                                                {"AMAZON", Platform::AMAZON}});
}

} // namespace Tamboro::Tools
