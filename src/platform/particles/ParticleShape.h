#pragma once

#include <glm/vec2.hpp>

namespace platform {

enum class ParticleShapeType { Point, Circle, Box };

/// Where particles are born, in the system's own space, and which way they leave.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Point;
    /// Circle: anywhere inside; particles leave away from the centre.
    float radius = 1.0f;
    /// Box: anywhere inside, centred on the system.
    glm::vec2 box{1.0f, 1.0f};
    /// Point and box: the way out, spread over `arc` degrees about it (360: every way).
    glm::vec2 direction{0.0f, 1.0f};
    float arc = 0.0f;
};

} // namespace platform
