/*
 * Finds flat colliders under a ray or a world point, using the same layer and trigger filters for
 * both. A ray is reduced to a point by crossing it with each collider's z plane, after which
 * OverlapPoint decides.
 */
#include "platform/physics/Physics2D.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

Transform* RaycastHit2D::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    // A ray running along the z planes has no single crossing point, and the division below needs
    // a nonzero z.
    if (std::abs(ray.direction.z) < 1e-8f) {
        return hits;
    }
    for (Collider2D* collider : Collider2D::enabledColliders()) {
        if (!LayerMask::Contains(layerMask, collider->sceneObject().layer()) ||
            (collider->isTrigger && !queriesHitTriggers())) {
            continue;
        }
        // For an origin at z = -10, direction z of 1 and a collider at z = 2, t is 12. A negative
        // t lies behind the origin.
        const float t = (collider->transform().position().z - ray.origin.z) / ray.direction.z;
        if (t < 0.0f || t > distance) {
            continue;
        }
        const glm::vec3 point = ray.GetPoint(t);
        if (collider->OverlapPoint(glm::vec2(point))) {
            hits.push_back({collider, point, t});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point, int layerMask) {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : Collider2D::enabledColliders()) {
        if (LayerMask::Contains(layerMask, collider->sceneObject().layer()) &&
            (!collider->isTrigger || queriesHitTriggers()) && collider->OverlapPoint(point)) {
            found.push_back(collider);
        }
    }
    // Without depths to compare, the results stay in list order.
    return found;
}

} // namespace platform
