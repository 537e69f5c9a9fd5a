#pragma once

#include "animation/StateAble.h"
#include "core/GUIDSelect.h"
#include "geometry/Delimitor.h"
#include "geometry/MannedCamera.h"
#include "input/InputGiver.h"
#include "input/InputReceiver.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/Transform.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {
class Camera;
}

namespace Tamboro::Tools {

/// The toolkit's camera: a finger drag (or values from a giver) either orbits it around the
/// selected target (`Rotation`) or pans it at a fixed depth in front of the target
/// (`Translation`), inside the target's Delimitor, which may keep the whole view inside the
/// bounds (`Viewport`). It gives its control values to the receivers connected to it, and in
/// `Data` mode takes its own from the giver it names. A drag that takes the camera cancels every
/// press the touch targets hold.
class CameraManned : public MannedCamera<StateAble, Delimitor>, public InputReceiver, public InputGiver {
public:
    enum class BoundType { Translation = 0, Rotation = 1 };
    enum class LimitType { Transform = 0, Viewport = 1 };

    /// The camera that started last.
    static CameraManned* MainCamera() { return static_cast<CameraManned*>(Main()); }

    /// The scene's main camera, taken when it starts: what the viewport limit looks through.
    platform::Ref<platform::Camera> mainCamera;
    BoundType boundBy = BoundType::Translation;
    LimitType limitBy = LimitType::Transform;
    GUIDSelect targetToReceiveFrom;
    GUIDSelect inputGiverType;
    /// Set by ResetCamera: the next frame starts from zero control values.
    bool reset = false;

    CameraManned() = default;
    CameraManned(const CameraManned& other) = default;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ResetCamera() { reset = true; }
    /// Pans by the offset between the camera and the object; only when bound by translation.
    void Focus(platform::Transform* target);

    // As a receiver.
    const GUIDSelect& Target() const override { return targetToReceiveFrom; }
    void InputAxis(const glm::vec3& axis) override { inputAxis = axis; }
    // As a giver.
    const GUIDSelect& GiverType() const override { return inputGiverType; }
    /// The receivers it gives to, in the order they registered.
    const std::vector<InputReceiver*>& Receivers() const override { return _run->receivers; }
    void Register(InputReceiver* receiver) override;
    void Unregister(InputReceiver* receiver) override;
    void UpdateReceivers(const glm::vec3& input) override;

private:
    struct Running {
        /// Waiting for, or connected to, a giver.
        bool receiving = false;
        std::vector<InputReceiver*> receivers;
        /// Beside each receiver, its handle when it is an engine object, so a freed one reads gone.
        std::vector<std::shared_ptr<platform::ObjectHandle>> handles;
    };

    void TakeInput();
    glm::vec2 LimitPan(const Tuple& selected) const;

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
