/*
 * Converts between rotations and pitch and yaw in degrees, leaving roll out both ways.
 */
#include "geometry/CameraAngles.h"

#include "platform/object/Transform.h"

#include <cmath>

namespace Tamboro::Tools::CameraAngles {

float Wrap360(float degrees) {
    // fmod keeps the sign, so a negative rest needs one more turn: -30 becomes 330, while 725
    // becomes 5.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

glm::vec2 PitchYaw(const glm::quat& rotation) {
    const glm::vec3 euler = platform::QuaternionToEuler(rotation);
    return {Wrap360(euler.x), Wrap360(euler.y)};
}

glm::quat FromPitchYaw(float pitch, float yaw) {
    return platform::EulerToQuaternion({pitch, yaw, 0.0f});
}

} // namespace Tamboro::Tools::CameraAngles
