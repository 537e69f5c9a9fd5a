/*
 * Works out each frame where the camera should be and hands that goal to Ease. Input comes first,
 * from the axis values or a drag; then the orbit and the translation are built from the values it
 * left. Without a selected target entry, or while paused, the camera stays put.
 */
#include "game/camera/CameraManned.h"

#include "game/TypeRegistrations.h"
#include "geometry/MannedCameraTypes.h"
#include "platform/object/SceneObject.h"

namespace Tamboro::ZibboGloomfen {
void CameraManned::Start() {
    BecomeMain();
    StateAble::Start();
}

void CameraManned::LateUpdate() {
    const Tuple* selected = GetSelected();
    if (selected == nullptr || Pause()) {
        return;
    }
    if (inputType == InputType::Data) {
        lastInput = inputAxis;
        SetValues(inputAxis, false);
    } else {
        DragInput(false);
    }
    const platform::Transform* target = selected->target.get();
    glm::vec3 goal = transform().position();
    glm::quat q;
    const bool orbits = useRotation && target != nullptr;
    // `q` is assigned under this flag alone, and the same flag decides below whether Ease receives
    // it.
    if (orbits) {
        q = LimitedOrbit(*selected);
        goal = target->position() + q * glm::vec3(0.0f, 0.0f, -distance);
    }
    if (useTranslation && target != nullptr) {
        if (const Delimitor* delimitor = selected->delimitor.get()) {
            translationValues = delimitor->Limit(translationValues);
        }
        const glm::vec3 at = target->position();
        // Replaces the orbit's position when both modes are on, while its rotation is still passed
        // on. A target at z 5 with a distance of 10 puts the camera at z -5.
        goal = {at.x + translationValues.x, at.y + translationValues.y, at.z - distance};
    }
    Ease(goal, orbits ? &q : nullptr);
}

void RegisterCameraMannedTypes() {
    Tools::RegisterMannedCamera<CameraManned, StateAble>("Tamboro.ZibboGloomfen.CameraManned");
}

} // namespace Tamboro::ZibboGloomfen
