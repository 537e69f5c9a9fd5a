#pragma once

#include "platform/drawing/Ray.h"
#include "platform/physics/LayerMask.h"

#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace platform {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Transform* transform() const;
};

/// Ray queries against the solid colliders of the active objects.
class Physics {
public:
    static inline bool queriesHitTriggers = true;
    /// Whether mesh colliders are hit on the faces turned away from the ray.
    static inline bool queriesHitBackfaces = false;

    /// Every collider the ray hits within the distance (each once, at its nearest hit), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = LayerMask::DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = LayerMask::DefaultRaycastLayers);
};

} // namespace platform
