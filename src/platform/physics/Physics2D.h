#pragma once

#include "platform/drawing/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/services/EngineState.h"

#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace platform {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Where the ray meets the collider's plane.
    glm::vec3 point{0.0f};
    /// Along the ray from its origin.
    float distance = 0.0f;
    Transform* transform() const;
};

/// Ray queries against the flat colliders of the active objects.
class Physics2D {
public:
    /// Whether trigger colliders are hit (they are unless a game says otherwise).
    static bool& queriesHitTriggers() { return _settings->hitTriggers; }

    /// Every enabled collider whose plane the ray crosses inside its shape, within the distance,
    /// nearest first (ties keep the order the colliders were enabled in).
    static std::vector<RaycastHit2D>
    GetRayIntersectionAll(const Ray& ray, float distance = std::numeric_limits<float>::infinity(),
                          int layerMask = LayerMask::DefaultRaycastLayers);
    /// Every enabled collider under a world point, whatever its depth.
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point,
                                                    int layerMask = LayerMask::DefaultRaycastLayers);

private:
    // The running engine's: a game's choice is not the next engine's.
    struct Settings {
        bool hitTriggers = true;
    };
    static inline EngineState<Settings> _settings;
};

} // namespace platform
