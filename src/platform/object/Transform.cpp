/*
 * Keeps an object's pose as a local position, rotation and scale, and works out world values on
 * request by walking up the parent chain. Nothing is cached, so a change to a parent shows in its
 * children at the next read, and the cost grows with depth. World setters go the other way: they
 * take the parent's pose out and store only the local remainder. The hierarchy itself belongs to
 * SceneObject; the calls about parents, children and siblings go through it.
 */
#include "platform/object/Transform.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -450 gives -90 and then 270.
float NormaliseDegrees(float degrees) {
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) {
        result += 360.0f;
    }
    // A tiny negative angle plus 360 can round to exactly 360 in a float, which would fall outside
    // the range.
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

glm::quat EulerToQuaternion(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Quaternion products act from right to left. QuaternionToEuler picks its matrix elements for
    // this order, so the two must change together.
    return qy * qx * qz;
}

glm::vec3 QuaternionToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes by column, then row: for this order of turns m[2][1] is -sin(x). Rounding can
    // push it slightly past 1, where asin would give NaN, hence the clamp.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart. z stays 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {NormaliseDegrees(d.x), NormaliseDegrees(d.y), NormaliseDegrees(d.z)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // A forward of almost no length has no direction to normalise, so the answer is no rotation.
    if (glm::dot(forward, forward) < 1e-12f) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // up is zero or parallel to forward, so the cross product gave no right axis. World y
        // stands in, or x when forward is itself close to y: forward (0, 1, 0) gives right (0, 0,
        // 1).
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are where x, y and z end up, so the order right, up, forward matters.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform::Transform(const Transform& other)
    : Component(other), _localPosition(other._localPosition), _localRotation(other._localRotation),
      _localScale(other._localScale) {}

glm::vec3 Transform::localEulerAngles() const {
    return QuaternionToEuler(_localRotation);
}

// The angles are not kept, only the rotation. Reading them back can give another triple for the
// same turn: (100, 0, 0) returns as about (80, 180, 180).
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = EulerToQuaternion(degrees);
}

// Points are scaled first, then rotated, then moved, and after that pass through each parent up to
// the root.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    const Transform* up = parent();
    return up != nullptr ? up->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Needs a non-zero scale on every axis along the chain, since a flattened axis has no inverse.
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    const Transform* up = parent();
    return up != nullptr ? up->TransformPoint(_localPosition) : _localPosition;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) is stored as
// (2, 0, 0).
void Transform::SetPosition(const glm::vec3& position) {
    const Transform* up = parent();
    _localPosition = up != nullptr ? up->InverseTransformPoint(position) : position;
}

glm::quat Transform::rotation() const {
    const Transform* up = parent();
    return up != nullptr ? up->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* up = parent();
    // The world rotation is parent * local, so the parent's inverse has to stand on the left.
    // Normalising stops rounding errors from building up over repeated calls.
    _localRotation = glm::normalize(up != nullptr ? glm::inverse(up->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const {
    return QuaternionToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up != nullptr ? up->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

// Unlike TransformVector, this leaves the length unchanged whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

// A w of 0 drops the translation from the matrix.
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    // A target at this very position gives LookRotation a zero forward, which resets the world
    // rotation to identity.
    SetRotation(LookRotation(target - position(), worldUp));
}

Transform* Transform::parent() const {
    SceneObject* up = sceneObject().parent();
    return up != nullptr ? &up->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // These come from the parent chain, so they must be read before the parent changes.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    // When the scene object refuses the move, the local values stay as they were.
    if (!sceneObject().SetParentObject(parent != nullptr ? &parent->sceneObject() : nullptr)) {
        return;
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under parent
        // -2 gives -3. The lower bound avoids dividing by zero, and an axis where the parent's
        // scale is 0 ends with a local scale of 0.
        _localScale =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
    }
}

Transform* Transform::root() const {
    const Transform* current = this;
    while (current->parent() != nullptr) {
        current = current->parent();
    }
    return const_cast<Transform*>(current);
}

int Transform::childCount() const {
    return static_cast<int>(sceneObject().children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = sceneObject().children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return &children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    return sceneObject().SiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    sceneObject().SetSiblingIndex(index);
}

// Goes down one level per name, so "Arm/Hand" looks for Arm among the children, then Hand among
// Arm's. The first child with a matching name is taken, with no return to a later sibling of the
// same name if the rest of the path fails. An empty path gives this transform, and a missing name
// gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->sceneObject().children()) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* current = this; current != nullptr; current = current->parent()) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

void RegisterTransformTypes() {
    RegisterClass<Transform, Component>("Transform");
}

} // namespace platform
