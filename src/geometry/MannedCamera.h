#pragma once

#include "geometry/CameraAngles.h"
#include "input/PointerEvent.h"
#include "input/TouchEventManager.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// What the game's camera and the toolkit's share, over the state-aware base and the bounds of
/// each: the targets and the selected one, the control values, and the finger drag that steers
/// them. A drag that takes the camera cancels every press the touch targets hold, so a pan never
/// ends as a tap; any release ends it. A freed camera's release handler is dropped by the
/// dispatcher, so it needs no tear-down.
template <class StateBase, class Bounds> class MannedCamera : public StateBase {
public:
    struct Tuple {
        platform::Ref<platform::Transform> target;
        platform::Ref<Bounds> delimitor;
    };
    enum class InputType { Pointer = 0, Data = 1 };

    std::vector<Tuple> targets;
    /// Clamped into the targets on every use.
    std::int32_t selectedIndex = 0;
    float distance = 5.0f;
    bool defaultDistance = false;
    /// Factor on all input.
    float sensibility = 1.0f;
    InputType inputType = InputType::Pointer;
    bool useTranslation = true;
    float speedTranslation = 20.0f;
    bool speedDistanceTranslation = false;
    bool reverseAxisTranslation = false;
    bool useRotation = true;
    float speedRotation = 20.0f;
    bool speedDistanceRotation = true;
    bool reverseAxisRotation = false;
    /// Degrees: x yaw, y pitch.
    glm::vec2 rotationValues{0.0f};
    /// Pan offset from the target.
    glm::vec2 translationValues{0.0f};
    bool started = false;
    glm::vec3 inputAxis{0.0f};
    /// A pointer drag steers the camera.
    bool controlled = false;
    std::int32_t lastSelected = 0;
    glm::vec3 lastInput{0.0f};

    /// While paused the camera does nothing.
    bool Pause() const { return _pause; }
    void SetPause(bool pause) { _pause = pause; }
    void InputDistance(float newDistance) { distance = newDistance; }

    void OnStateEnable(const std::string& state) override {
        StateBase::OnStateEnable(state);
        StartFromCurrentPose();
        // Measured from the target, so the first frame after the change shows what was shown.
        const glm::vec3 position = this->transform().position();
        translationValues = {position.x, position.y};
        if (const Tuple* selected = GetSelected(); selected != nullptr && selected->target) {
            const glm::vec3 target = selected->target->position();
            translationValues -= glm::vec2(target.x, target.y);
        }
    }
    void OnStateDisable(const std::string& state) override { StateBase::OnStateDisable(state); }

    void OnRelease(const PointerDataPtr&) {
        controlled = false;
        if (auto* manager = TouchEventManager::Instance()) {
            manager->OnRelease().Remove(ReleaseHandler());
        }
    }

protected:
    MannedCamera() = default;
    MannedCamera(const MannedCamera& other) = default;

    PointerCallback ReleaseHandler() { return PointerCallback::Of<&MannedCamera::OnRelease>(this); }

    /// Makes this the camera that started last, from its selected target.
    void BecomeMain() {
        Latest() = platform::Ref<MannedCamera>(this);
        lastSelected = selectedIndex;
    }
    /// The camera of this kind that started last.
    static MannedCamera* Main() { return Latest().get(); }

    const Tuple* GetSelected() {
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

    void StartFromCurrentPose() {
        const glm::vec2 pitchYaw = CameraAngles::PitchYaw(this->transform().rotation());
        rotationValues = {pitchYaw.y, pitchYaw.x};
        lastInput = TouchEventManager::GetInputPosition(0);
    }

    /// The first pointer's drag as input, once a drag has begun.
    void DragInput(bool onlyWhatIsUsed) {
        auto* manager = TouchEventManager::Instance();
        if (manager == nullptr || !(manager->IsInputDrag() || controlled)) {
            return;
        }
        if (!controlled) {
            controlled = true;
            lastInput = TouchEventManager::GetInputPosition(0);
            manager->ReleaseAll();
            manager->OnRelease().Add(ReleaseHandler());
        }
        const glm::vec3 p = TouchEventManager::GetInputPosition(0);
        SetValues(lastInput - p, onlyWhatIsUsed);
        lastInput = p;
    }

    /// Input into the control values; with `onlyWhatIsUsed` the orbit and the pan change only
    /// when they are in use.
    void SetValues(const glm::vec3& v, bool onlyWhatIsUsed) {
        const float dt = platform::Time::deltaTime();
        const float kr = speedDistanceRotation ? distance : 1.0f;
        const float kt = speedDistanceTranslation ? distance : 1.0f;
        const float rotationSign = reverseAxisRotation ? -1.0f : 1.0f;
        const float translationSign = reverseAxisTranslation ? -1.0f : 1.0f;
        if (useRotation || !onlyWhatIsUsed) {
            rotationValues.x += rotationSign * v.x * sensibility * kr * dt;
            rotationValues.y -= rotationSign * v.y * sensibility * kr * dt;
        }
        if (useTranslation || !onlyWhatIsUsed) {
            translationValues.x -= translationSign * v.x * sensibility * kt * dt;
            translationValues.y -= translationSign * v.y * sensibility * kt * dt;
        }
    }

    /// The selected target's limit of an orbit, with the values written back.
    glm::quat LimitedOrbit(const Tuple& selected) {
        glm::quat q = CameraAngles::FromPitchYaw(rotationValues.y, rotationValues.x);
        if (const Bounds* delimitor = selected.delimitor.get()) {
            q = delimitor->Limit(q);
            const glm::vec2 pitchYaw = CameraAngles::PitchYaw(q);
            rotationValues = {pitchYaw.y, pitchYaw.x};
        }
        return q;
    }

    /// The camera eases towards its goal, and turns towards `q` when it orbits.
    void Ease(const glm::vec3& goal, const glm::quat* q) {
        const float dt = platform::Time::deltaTime();
        platform::Transform& self = this->transform();
        if (q != nullptr) {
            self.SetRotation(glm::slerp(self.rotation(), *q, std::clamp(speedRotation * dt, 0.0f, 1.0f)));
        }
        const glm::vec3 from = self.position();
        self.SetPosition(from + (goal - from) * std::clamp(speedTranslation * dt, 0.0f, 1.0f));
    }

private:
    static platform::Ref<MannedCamera>& Latest() {
        static platform::Ref<MannedCamera> camera;
        return camera;
    }

    bool _pause = false;
};

} // namespace Tamboro::Tools
