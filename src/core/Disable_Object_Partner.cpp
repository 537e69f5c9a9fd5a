#include "core/Disable_Object_Partner.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

namespace Tamboro::Tools {

void Disable_Object_Partner::Awake() {
    platform::Destroy(&sceneObject());
}

void RegisterDisable_Object_PartnerTypes() {
    platform::RegisterClass<Disable_Object_Partner, platform::Behaviour>(
        "Tamboro.Tools.Disable_Object_Partner");
}

} // namespace Tamboro::Tools
