/*
 * Answers whether a world point lies inside a flat collider, and keeps the list of enabled 2D
 * colliders that the queries walk. OverlapPoint does the shared work of moving the point into the
 * object's space, then leaves the shape test to ContainsLocal.
 */
#include "platform/physics/Collider2D.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

EnabledList<Collider2D>& liveColliders() {
    static EnabledList<Collider2D> colliders;
    return colliders;
}

} // namespace

const std::vector<Collider2D*>& Collider2D::enabledColliders() {
    return liveColliders().members();
}

void Collider2D::OnEnable() {
    liveColliders().Add(this, _enabledSlot);
}

void Collider2D::OnDisable() {
    liveColliders().Remove(_enabledSlot);
}

bool Collider2D::OverlapPoint(const glm::vec2& world) const {
    // The object's own z puts the point on its plane. Offset is subtracted after the transform, so
    // it turns and scales with the object.
    const glm::vec3 local = transform().InverseTransformPoint({world, transform().position().z});
    return ContainsLocal(glm::vec2(local) - offset);
}

bool BoxCollider2D::ContainsLocal(const glm::vec2& local) const {
    return std::abs(local.x) <= std::abs(size.x) * 0.5f && std::abs(local.y) <= std::abs(size.y) * 0.5f;
}

bool CircleCollider2D::ContainsLocal(const glm::vec2& local) const {
    return glm::dot(local, local) <= radius * radius;
}

bool PolygonCollider2D::ContainsLocal(const glm::vec2& local) const {
    bool inside = false;
    const std::size_t count = points.size();
    // With no points, count - 1 wraps around, but the loop body does not run, so j is not used.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[j];
        // The strict comparison on both ends counts a shared corner once and skips horizontal
        // edges, whose b.y - a.y would be a zero divisor.
        if ((a.y > local.y) != (b.y > local.y) &&
            local.x < (b.x - a.x) * (local.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return count >= 3 && inside;
}

void RegisterCollider2DTypes() {
    RegisterClass<Collider2D, Behaviour>("Collider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger);
    RegisterClass<BoxCollider2D, Collider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size);
    RegisterClass<CircleCollider2D, Collider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius);
    RegisterClass<PolygonCollider2D, Collider2D>("PolygonCollider2D")
        .Field("points", &PolygonCollider2D::points);
}

} // namespace platform
