#pragma once

#include "game/StateAble.h"
#include "game/camera/Delimitor.h"
#include "input/PointerData.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The game's camera: a finger drag (or axis values from the scene's events) orbits it around
/// the selected target and pans it, inside the bounds of the target's Delimitor. A drag that
/// takes the camera cancels every press the touch targets hold, so panning never ends as a tap.
/// A freed camera's release handler is dropped by the dispatcher, so it needs no tear-down.
class CameraManned : public StateAble {
public:
    struct Tuple {
        platform::Ref<platform::Transform> target;
        platform::Ref<Delimitor> delimitor;
    };
    enum class InputType { Pointer = 0, Data = 1 };

    /// The camera that started last.
    static CameraManned* MainCamera();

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

    void Start() override;
    void LateUpdate() override;
    void OnStateEnable(const std::string& to) override;
    void OnStateDisable(const std::string& to) override;

    /// The axis values of Data mode, in force until replaced.
    void InputAxis(glm::vec3 axis) { inputAxis = axis; }
    void InputDistance(float newDistance) { distance = newDistance; }
    /// Any release or cancel of any pointer ends the drag.
    void OnRelease(const Tools::PointerDataPtr& data);

private:
    const Tuple* GetSelected();
    void TakeInput();
    void SetValues(const glm::vec3& v);
    void StartFromCurrentPose();

    bool _pause = false;
};

} // namespace Tamboro::ZibboGloomfen
