#include "core/DevelopmentOnly.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

namespace Tamboro::Tools {

void DevelopmentOnly::Awake() {
#ifdef NDEBUG
    platform::Destroy(&sceneObject());
#else
    platform::Destroy(this);
#endif
}

void RegisterDevelopmentOnlyTypes() {
    platform::RegisterClass<DevelopmentOnly, platform::Behaviour>("Tamboro.Tools.DevelopmentOnly");
}

} // namespace Tamboro::Tools
