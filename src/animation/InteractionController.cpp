/*
 * Enters a controller in the default template registry when it awakes and takes it out when it is
 * destroyed. Without a default registry both steps are skipped.
 */
#include "animation/InteractionController.h"

#include "animation/InteractablePrefab.h"
#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void InteractionController::Awake() {
    if (InteractablePrefab* registry = InteractablePrefab::GetDefaultData()) {
        registry->Register(this);
    }
}

void InteractionController::OnDestroy() {
    // Unregister searches under the controller's present name, so that name must still be the one
    // it had in Awake.
    if (InteractablePrefab* registry = InteractablePrefab::GetDefaultData()) {
        registry->Unregister(this);
    }
}

void RegisterInteractionControllerTypes() {
    platform::RegisterClass<InteractionController, Controller>("Tamboro.Tools.InteractionController")
        .Field("positionPlay", &InteractionController::positionPlay)
        .Field("resources", &InteractionController::resources)
        .Operation("SetIndex", &InteractionController::SetIndex);
}

} // namespace Tamboro::Tools
