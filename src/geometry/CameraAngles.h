#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tamboro::Tools::CameraAngles {

/// A rotation's pitch (about x) and yaw (about y), degrees in [0, 360).
glm::vec2 PitchYaw(const glm::quat& rotation);
/// The rotation of that pitch and yaw, without roll.
glm::quat FromPitchYaw(float pitch, float yaw);
/// Degrees brought into [0, 360).
float Wrap360(float degrees);

} // namespace Tamboro::Tools::CameraAngles
