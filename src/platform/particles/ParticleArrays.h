#pragma once

#include "platform/math/Color.h"

#include <glm/vec3.hpp>
#include <vector>

namespace platform {

/// The live particles of one system, one array per property, so a step walks memory in order.
/// A particle's index is not stable: removing one moves the last into its place.
struct ParticleArrays {
    std::vector<glm::vec3> position;
    std::vector<glm::vec3> velocity;
    std::vector<float> age;
    std::vector<float> lifetime;
    std::vector<float> size;
    /// Degrees about the view axis, and degrees a second.
    std::vector<float> rotation;
    std::vector<float> spin;
    std::vector<Color> color;

    std::size_t count() const { return age.size(); }
    void Reserve(std::size_t capacity);
    void Add(const glm::vec3& at, const glm::vec3& speed, float life, float startSize, float startRotation,
             float startSpin, const Color& startColor);
    void Clear();

    /// Ages every particle by the step, drops those past their lifetime, then moves the others
    /// (gravity, then drag: the share of speed lost in a second).
    void Step(float step, const glm::vec3& gravity, float drag);
};

} // namespace platform
