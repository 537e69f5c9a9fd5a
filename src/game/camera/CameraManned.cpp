#include "game/camera/CameraManned.h"

#include "game/TypeRegistrations.h"
#include "geometry/CameraAngles.h"
#include "input/TouchEventManager.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {
namespace {

platform::Ref<CameraManned>& mainCamera() {
    static platform::Ref<CameraManned> camera;
    return camera;
}

Tools::PointerCallback ReleaseHandler(CameraManned* camera) {
    return Tools::PointerCallback::Of<&CameraManned::OnRelease>(camera);
}

} // namespace

CameraManned* CameraManned::MainCamera() {
    return mainCamera().get();
}

void CameraManned::Start() {
    mainCamera() = platform::Ref<CameraManned>(this);
    lastSelected = selectedIndex;
    StateAble::Start();
}

void CameraManned::StartFromCurrentPose() {
    const glm::vec2 pitchYaw = Tools::CameraAngles::PitchYaw(transform().rotation());
    rotationValues = {pitchYaw.y, pitchYaw.x};
    lastInput = Tools::TouchEventManager::GetInputPosition(0);
}

void CameraManned::OnStateEnable(const std::string& to) {
    StateAble::OnStateEnable(to);
    StartFromCurrentPose();
    // Measured from the target, so the first frame after the change shows what was shown.
    const glm::vec3 position = transform().position();
    translationValues = {position.x, position.y};
    if (const Tuple* selected = GetSelected(); selected != nullptr && selected->target) {
        const glm::vec3 target = selected->target->position();
        translationValues -= glm::vec2(target.x, target.y);
    }
}

void CameraManned::OnStateDisable(const std::string& to) {
    StateAble::OnStateDisable(to);
}

void CameraManned::OnRelease(const Tools::PointerDataPtr&) {
    controlled = false;
    if (auto* manager = Tools::TouchEventManager::Instance()) {
        manager->OnRelease().Remove(ReleaseHandler(this));
    }
}

const CameraManned::Tuple* CameraManned::GetSelected() {
    if (targets.empty()) {
        return nullptr;
    }
    selectedIndex = std::clamp(selectedIndex, 0, static_cast<std::int32_t>(targets.size()) - 1);
    if (selectedIndex != lastSelected) {
        StartFromCurrentPose();
        translationValues = glm::vec2(0.0f);
        lastSelected = selectedIndex;
    }
    return &targets[static_cast<std::size_t>(selectedIndex)];
}

void CameraManned::TakeInput() {
    if (inputType == InputType::Data) {
        lastInput = inputAxis;
        SetValues(inputAxis);
        return;
    }
    auto* manager = Tools::TouchEventManager::Instance();
    if (manager == nullptr || !(manager->IsInputDrag() || controlled)) {
        return;
    }
    if (!controlled) {
        controlled = true;
        lastInput = Tools::TouchEventManager::GetInputPosition(0);
        manager->ReleaseAll();
        manager->OnRelease().Add(ReleaseHandler(this));
    }
    const glm::vec3 p = Tools::TouchEventManager::GetInputPosition(0);
    SetValues(lastInput - p);
    lastInput = p;
}

void CameraManned::SetValues(const glm::vec3& v) {
    const float dt = platform::Time::deltaTime();
    const float kr = speedDistanceRotation ? distance : 1.0f;
    const float kt = speedDistanceTranslation ? distance : 1.0f;
    const float rotationSign = reverseAxisRotation ? -1.0f : 1.0f;
    const float translationSign = reverseAxisTranslation ? -1.0f : 1.0f;
    rotationValues.x += rotationSign * v.x * sensibility * kr * dt;
    translationValues.x -= translationSign * v.x * sensibility * kt * dt;
    rotationValues.y -= rotationSign * v.y * sensibility * kr * dt;
    translationValues.y -= translationSign * v.y * sensibility * kt * dt;
}

void CameraManned::LateUpdate() {
    const Tuple* selected = GetSelected();
    if (selected == nullptr || _pause) {
        return;
    }
    TakeInput();
    const float dt = platform::Time::deltaTime();
    platform::Transform& self = transform();
    glm::vec3 goal = self.position();
    const platform::Transform* target = selected->target.get();
    Delimitor* delimitor = selected->delimitor.get();
    if (useRotation && target != nullptr) {
        glm::quat q = Tools::CameraAngles::FromPitchYaw(rotationValues.y, rotationValues.x);
        if (delimitor != nullptr) {
            q = delimitor->Limit(q);
            const glm::vec2 pitchYaw = Tools::CameraAngles::PitchYaw(q);
            rotationValues = {pitchYaw.y, pitchYaw.x};
        }
        goal = target->position() + q * glm::vec3(0.0f, 0.0f, -distance);
        self.SetRotation(glm::slerp(self.rotation(), q, std::clamp(speedRotation * dt, 0.0f, 1.0f)));
    }
    if (useTranslation && target != nullptr) {
        if (delimitor != nullptr) {
            translationValues = delimitor->Limit(translationValues);
        }
        const glm::vec3 at = target->position();
        goal = {at.x + translationValues.x, at.y + translationValues.y, at.z - distance};
    }
    const glm::vec3 from = self.position();
    self.SetPosition(from + (goal - from) * std::clamp(speedTranslation * dt, 0.0f, 1.0f));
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
