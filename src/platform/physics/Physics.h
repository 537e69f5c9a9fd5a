#pragma once

#include "platform/drawing/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/services/EngineState.h"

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
    /// The running engine's settings: a game's choice is not the next engine's.
    static bool& queriesHitTriggers() { return _settings->hitTriggers; }
    /// Whether mesh colliders are hit on the faces turned away from the ray.
    static bool& queriesHitBackfaces() { return _settings->hitBackfaces; }

    /// Every collider the ray hits within the distance (each once, at its nearest hit), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = LayerMask::DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = LayerMask::DefaultRaycastLayers);

private:
    struct Settings {
        bool hitTriggers = true;
        bool hitBackfaces = false;
    };
    static inline EngineState<Settings> _settings;
};

} // namespace platform
