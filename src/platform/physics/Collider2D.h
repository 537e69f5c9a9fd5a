#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/EnabledList.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// A flat shape lying in the plane z = its object's world z, in its object's own x and y
/// (rotation and scale included), moved by offset.
class Collider2D : public Behaviour {
public:
    glm::vec2 offset{0.0f};
    bool isTrigger = false;

    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;

    /// Whether a point of the object's own plane, offset already taken off, is inside.
    virtual bool ContainsLocal(const glm::vec2& local) const = 0;
    /// Whether a world point (projected on the collider's plane) is inside.
    bool OverlapPoint(const glm::vec2& world) const;

    static const std::vector<Collider2D*>& enabledColliders();
    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Collider2D>::Slot _enabledSlot;
};

class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{1.0f, 1.0f};
    bool ContainsLocal(const glm::vec2& local) const override;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    bool ContainsLocal(const glm::vec2& local) const override;
};

/// A closed outline; self-crossing outlines count by the even-odd rule.
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;
    bool ContainsLocal(const glm::vec2& local) const override;
};

} // namespace platform
