#pragma once

#include "platform/drawing/Mesh.h"
#include "platform/drawing/Ray.h"
#include "platform/object/Behaviour.h"
#include "platform/object/EnabledList.h"
#include "platform/object/Ref.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace platform {

struct RaycastHit;

/// A solid for 3D ray queries, in its object's space.
class Collider : public Behaviour {
public:
    bool isTrigger = false;

    Collider() = default;
    Collider(const Collider& other) = default;

    /// The nearest hit of the ray within the distance. Box and sphere are hit from outside only;
    /// a mesh's triangles facing away from the ray only when hitBackFaces is set.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool hitBackFaces) const = 0;

    static const std::vector<Collider*>& enabledColliders();
    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Collider>::Slot _enabledSlot;
};

class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool hitBackFaces) const override;
};

/// Its radius grows with the largest axis of its object's scale.
class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool hitBackFaces) const override;
};

/// A face is the front one when its corners turn clockwise as seen by the ray.
class MeshCollider final : public Collider {
public:
    Ref<Mesh> sharedMesh;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool hitBackFaces) const override;
};

} // namespace platform
