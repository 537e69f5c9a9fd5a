#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

#include <glm/glm.hpp>

namespace Tamboro::ZibboGloomfen {

/// Pins chosen axes of the object's world rotation and position to what they were when it was
/// enabled, after everything else moved it; optionally turns it to face another object first.
class LockTransform : public platform::Behaviour {
public:
    bool lockRotationX = false;
    bool lockRotationY = false;
    bool lockRotationZ = false;
    platform::Ref<platform::Transform> lookAt;
    bool lockTranslationX = false;
    bool lockTranslationY = false;
    bool lockTranslationZ = false;
    /// Captured when enabled: world angles and world position.
    glm::vec3 rotation{0.0f};
    glm::vec3 position{0.0f};

    void OnEnable() override;
    void LateUpdate() override;
};

} // namespace Tamboro::ZibboGloomfen
