#include "game/camera/CameraManned.h"

#include "game/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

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
    if (orbits) {
        q = LimitedOrbit(*selected);
        goal = target->position() + q * glm::vec3(0.0f, 0.0f, -distance);
    }
    if (useTranslation && target != nullptr) {
        if (const Delimitor* delimitor = selected->delimitor.get()) {
            translationValues = delimitor->Limit(translationValues);
        }
        const glm::vec3 at = target->position();
        goal = {at.x + translationValues.x, at.y + translationValues.y, at.z - distance};
    }
    Ease(goal, orbits ? &q : nullptr);
}

void RegisterCameraMannedTypes() {
    platform::RegisterEnum<CameraManned::InputType>(
        "Tamboro.ZibboGloomfen.CameraManned.InputType",
        {{"Pointer", CameraManned::InputType::Pointer}, {"Data", CameraManned::InputType::Data}});
    platform::RegisterRecord<CameraManned::Tuple>("Tamboro.ZibboGloomfen.CameraManned.Tuple")
        .Field("target", &CameraManned::Tuple::target)
        .Field("delimitor", &CameraManned::Tuple::delimitor);
    platform::RegisterClass<CameraManned, StateAble>("Tamboro.ZibboGloomfen.CameraManned")
        .Field("targets", &CameraManned::targets)
        .Field("selectedIndex", &CameraManned::selectedIndex)
        .Field("distance", &CameraManned::distance)
        .Field("defaultDistance", &CameraManned::defaultDistance)
        .Field("sensibility", &CameraManned::sensibility)
        .Field("inputType", &CameraManned::inputType)
        .Field("useTranslation", &CameraManned::useTranslation)
        .Field("speedTranslation", &CameraManned::speedTranslation)
        .Field("speedDistanceTranslation", &CameraManned::speedDistanceTranslation)
        .Field("reverseAxisTranslation", &CameraManned::reverseAxisTranslation)
        .Field("useRotation", &CameraManned::useRotation)
        .Field("speedRotation", &CameraManned::speedRotation)
        .Field("speedDistanceRotation", &CameraManned::speedDistanceRotation)
        .Field("reverseAxisRotation", &CameraManned::reverseAxisRotation)
        .Field("rotationValues", &CameraManned::rotationValues)
        .Field("translationValues", &CameraManned::translationValues)
        .Field("started", &CameraManned::started)
        .Field("inputAxis", &CameraManned::inputAxis)
        .Field("controlled", &CameraManned::controlled)
        .Field("lastSelected", &CameraManned::lastSelected)
        .Field("lastInput", &CameraManned::lastInput)
        .Operation("InputDistance", &CameraManned::InputDistance)
        .Operation("SetPause", &CameraManned::SetPause);
}

} // namespace Tamboro::ZibboGloomfen
