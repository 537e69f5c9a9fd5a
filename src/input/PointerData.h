#pragma once

#include "platform/drawing/Ray.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace Tamboro::Tools {

/// One pointer in one frame, as the touch dispatcher saw it: the kind of event, the screen
/// position in pixels (origin at the bottom left) and the pointer: a finger's identifier (0 and
/// up), or -1, -2, -3 for the mouse buttons 0, 1, 2. The dispatcher fills the camera ray when it
/// samples and the hit when it delivers a press. Records are shared: targets and subscribers may
/// keep the ones they are handed.
class PointerData {
public:
    enum class TypeEvent : std::int32_t {
        Release = 0,
        Drag = 1,
        Stay = 2,
        Press = 3,
        ForcePress = 4,
        Cancel = 5
    };

    /// The hit and the ray start zeroed (a ray of zero direction hits nothing).
    PointerData(glm::vec2 pointerPos, TypeEvent type, std::int32_t idPointer);

    TypeEvent Type() const { return _type; }
    glm::vec2 PointerPos() const { return _pointerPos; }
    std::int32_t IdPointer() const { return _idPointer; }

    glm::vec3 HitPosition() const { return _hitPosition; }
    void HitPosition(glm::vec3 value) { _hitPosition = value; }
    glm::vec3 HitNormal() const { return _hitNormal; }
    void HitNormal(glm::vec3 value) { _hitNormal = value; }
    const platform::Ray& Ray() const { return _ray; }
    void Ray(const platform::Ray& value) { _ray = value; }

private:
    TypeEvent _type;
    glm::vec2 _pointerPos;
    std::int32_t _idPointer;
    glm::vec3 _hitPosition{0.0f};
    glm::vec3 _hitNormal{0.0f};
    platform::Ray _ray;
};

using PointerDataPtr = std::shared_ptr<PointerData>;

} // namespace Tamboro::Tools
