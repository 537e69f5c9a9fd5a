/*
 * Stores particles as parallel arrays in which one index means the same particle everywhere. Each
 * method therefore has to treat all the arrays alike, and a new property must be added to every
 * one of them.
 */
#include "platform/particles/ParticleArrays.h"

#include <algorithm>

namespace platform {

void ParticleArrays::Reserve(std::size_t capacity) {
    position.reserve(capacity);
    velocity.reserve(capacity);
    age.reserve(capacity);
    lifetime.reserve(capacity);
    size.reserve(capacity);
    rotation.reserve(capacity);
    spin.reserve(capacity);
    color.reserve(capacity);
}

void ParticleArrays::Add(const glm::vec3& at, const glm::vec3& speed, float life, float startSize,
                         float startRotation, float startSpin, const Color& startColor) {
    position.push_back(at);
    velocity.push_back(speed);
    age.push_back(0.0f);
    lifetime.push_back(life);
    size.push_back(startSize);
    rotation.push_back(startRotation);
    spin.push_back(startSpin);
    color.push_back(startColor);
}

// clear keeps the allocated memory, so refilling needs no new allocation.
void ParticleArrays::Clear() {
    position.clear();
    velocity.clear();
    age.clear();
    lifetime.clear();
    size.clear();
    rotation.clear();
    spin.clear();
    color.clear();
}

void ParticleArrays::Step(float step, const glm::vec3& gravity, float drag) {
    // Dead ones first, by moving the last live one into each hole: the arrays stay packed.
    std::size_t live = count();
    for (std::size_t i = 0; i < live;) {
        // i does not advance after a removal, because the particle moved into the hole has not
        // been aged or tested yet.
        age[i] += step;
        if (age[i] < lifetime[i]) {
            ++i;
            continue;
        }
        // When the dead particle is itself the last live one, it is copied onto itself and cut off
        // by the resize below.
        --live;
        position[i] = position[live];
        velocity[i] = velocity[live];
        age[i] = age[live];
        lifetime[i] = lifetime[live];
        size[i] = size[live];
        rotation[i] = rotation[live];
        spin[i] = spin[live];
        color[i] = color[live];
    }
    position.resize(live);
    velocity.resize(live);
    age.resize(live);
    lifetime.resize(live);
    size.resize(live);
    rotation.resize(live);
    spin.resize(live);
    color.resize(live);

    const glm::vec3 pull = gravity * step;
    // Drag 0.5 with a step of 0.1 keeps 0.95 of the velocity. The floor of 0 makes a large drag or
    // a long step stop a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * step);
    for (std::size_t i = 0; i < live; ++i) {
        velocity[i] = (velocity[i] + pull) * keep;
        // Uses the velocity just updated, so gravity already shows in this step's movement.
        position[i] += velocity[i] * step;
        rotation[i] += spin[i] * step;
    }
}

} // namespace platform
