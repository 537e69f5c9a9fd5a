/*
 * Runs a ray against the enabled 3D colliders, filtering by layer and trigger setting before the
 * costlier shape test, then sorts the hits by distance. Raycast is built on RaycastAll, so both
 * follow the same filters.
 */
#include "platform/physics/Physics.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace platform {

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (const Collider* collider : Collider::enabledColliders()) {
        if (!LayerMask::Contains(layerMask, collider->sceneObject().layer()) ||
            (collider->isTrigger && !queriesHitTriggers())) {
            continue;
        }
        if (auto hit = collider->Raycast(ray, maxDistance, queriesHitBackfaces())) {
            hits.push_back(*hit);
        }
    }
    // A stable sort keeps colliders at equal distance in list order, so the winner of a tie does
    // not vary between identical calls.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) {
        return false;
    }
    // The caller's hit is written on success only; after a miss it keeps its old contents.
    hit = hits.front();
    return true;
}

} // namespace platform
