/*
 * Tests a ray against box, sphere and mesh colliders, and keeps the list of enabled colliders that
 * scene-wide queries walk. OnEnable and OnDisable maintain that list through a slot held in each
 * collider. Each Raycast brings ray and shape into a common space, rejects misses early, and
 * returns a world-space point, normal and ray parameter. That parameter equals the distance when
 * the ray's direction has unit length.
 */
#include "platform/physics/Collider.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A function-local static is built on first use, so the list does not depend on the initialization
// order of other globals.
EnabledList<Collider>& liveColliders() {
    static EnabledList<Collider> colliders;
    return colliders;
}

constexpr float Epsilon = 1e-7f;

} // namespace

const std::vector<Collider*>& Collider::enabledColliders() {
    return liveColliders().members();
}

void Collider::OnEnable() {
    liveColliders().Add(this, _enabledSlot);
}

void Collider::OnDisable() {
    liveColliders().Remove(_enabledSlot);
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance, bool) const {
    // In the box's own space the ray keeps its parameter, so distances stay world distances.
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
    // With w = 0 the translation drops out. The result is deliberately not normalized: at scale 2,
    // a unit direction becomes 0.5 long and an origin 5 away becomes 2.5 away, so a unit box is
    // entered at (2.5 - 0.5) / 0.5 = 4, the world distance.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The ray is inside the box while it is between both planes of every axis, so the latest entry
    // and the earliest exit bound the overlap.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes would divide by nearly zero. It either misses
        // outright or puts no limit on the interval.
        if (std::abs(direction[axis]) < Epsilon) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-half[axis] - origin[axis]) / direction[axis];
        float far = (half[axis] - origin[axis]) / direction[axis];
        float sign = -1.0f;
        // Travelling towards negative values, the ray meets the positive face first, so the planes
        // swap and the normal's sign turns positive.
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
    }
    // No entry axis means every axis was skipped as parallel. A negative entry means the origin is
    // inside the box or already past it.
    if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance) {
        return std::nullopt;
    }
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = enterSign;
    // Normals need the inverse transpose of the local-to-world matrix, which is the transpose of
    // toLocal; otherwise uneven scale would tilt them off the face.
    const glm::vec3 normal =
        glm::normalize(glm::vec3(glm::transpose(toLocal) * glm::vec4(localNormal, 0.0f)));
    return RaycastHit{const_cast<BoxCollider*>(this), ray.GetPoint(enter), normal, enter};
}

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance, bool) const {
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    const float worldRadius = radius * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 worldCenter = transform().TransformPoint(center);
    const glm::vec3 toCenter = ray.origin - worldCenter;
    const float b = glm::dot(toCenter, ray.direction);
    const float c = glm::dot(toCenter, toCenter) - worldRadius * worldRadius;
    // Solves t² + 2bt + c = 0, which has no leading factor because the direction must have unit
    // length. From 5 units before the center of a sphere of radius 1: b = -5, c = 24, discriminant
    // 1, so t = 5 - 1 = 4.
    const float discriminant = b * b - c;
    // A negative c means the origin is inside. A negative discriminant means the line misses, and
    // must be caught before the square root.
    if (c < 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > maxDistance) {
        return std::nullopt;
    }
    const glm::vec3 point = ray.GetPoint(t);
    return RaycastHit{const_cast<SphereCollider*>(this), point, glm::normalize(point - worldCenter), t};
}

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray, float maxDistance, bool hitBackFaces) const {
    const Mesh* mesh = sharedMesh.get();
    if (mesh == nullptr) {
        return std::nullopt;
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    std::optional<RaycastHit> best;
    // Drops an incomplete last triangle: 7 indices give 6.
    const std::size_t count = mesh->triangles.size() / 3 * 3;
    for (std::size_t i = 0; i < count; i += 3) {
        const int ia = mesh->triangles[i];
        const int ib = mesh->triangles[i + 1];
        const int ic = mesh->triangles[i + 2];
        const auto valid = [&](int index) {
            return index >= 0 && static_cast<std::size_t>(index) < mesh->vertices.size();
        };
        if (!valid(ia) || !valid(ib) || !valid(ic)) {
            continue;
        }
        // Corners are moved to world space, so t and the face normal need no conversion back.
        const glm::vec3 a =
            glm::vec3(toWorld * glm::vec4(mesh->vertices[static_cast<std::size_t>(ia)], 1.0f));
        const glm::vec3 b =
            glm::vec3(toWorld * glm::vec4(mesh->vertices[static_cast<std::size_t>(ib)], 1.0f));
        const glm::vec3 c =
            glm::vec3(toWorld * glm::vec4(mesh->vertices[static_cast<std::size_t>(ic)], 1.0f));
        const glm::vec3 edge1 = b - a;
        const glm::vec3 edge2 = c - a;
        const glm::vec3 faceNormal = glm::cross(edge1, edge2);
        // A face seen exactly edge-on gives 0 and counts as turned away.
        const bool front = glm::dot(faceNormal, ray.direction) < 0.0f;
        if (!front && !hitBackFaces) {
            continue;
        }
        const glm::vec3 p = glm::cross(ray.direction, edge2);
        const float determinant = glm::dot(edge1, p);
        // Near zero, the ray runs along the triangle's plane or the triangle has almost no area,
        // and the division below would blow up.
        if (std::abs(determinant) < Epsilon) {
            continue;
        }
        const float inverse = 1.0f / determinant;
        const glm::vec3 s = ray.origin - a;
        const float u = glm::dot(s, p) * inverse;
        const glm::vec3 q = glm::cross(s, edge1);
        const float v = glm::dot(ray.direction, q) * inverse;
        // u and v are the weights of corners b and c, and a has the rest, so points on an edge
        // still count as hits.
        if (u < 0.0f || v < 0.0f || u + v > 1.0f) {
            continue;
        }
        const float t = glm::dot(edge2, q) * inverse;
        // Comparing with the best hit so far makes the result the nearest one; at equal distance
        // the earlier triangle stays.
        if (t < 0.0f || t > maxDistance || (best && t >= best->distance)) {
            continue;
        }
        const glm::vec3 normal = glm::normalize(front ? faceNormal : -faceNormal);
        best = RaycastHit{const_cast<MeshCollider*>(this), ray.GetPoint(t), normal, t};
    }
    return best;
}

// Collider is abstract, so RegisterClass gives it neither factory nor clone; its entry supplies
// isTrigger to the three shapes.
void RegisterColliderTypes() {
    RegisterClass<Collider, Behaviour>("Collider").Field("isTrigger", &Collider::isTrigger);
    RegisterClass<BoxCollider, Collider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    RegisterClass<SphereCollider, Collider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    RegisterClass<MeshCollider, Collider>("MeshCollider").Field("sharedMesh", &MeshCollider::sharedMesh);
}

} // namespace platform
