/*
 * Derives an element's size and place from its anchors, pivot and sizeDelta, asking each parent in
 * turn up to the top. No result is cached, so a change to a parent shows at the next call. The
 * Transform's position is an output: it is overwritten from the anchors by ApplyToTransform, which
 * localToWorldMatrix also calls.
 */
#include "platform/ui/RectTransform.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

RectTransform* RectTransform::parentRect() const {
    const SceneObject* parent = sceneObject().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    glm::vec2 size = sizeDelta;
    if (const RectTransform* parent = parentRect()) {
        // Anchors 0.25 and 0.75 in a parent 400 wide span 200; a sizeDelta of -20 then gives a
        // width of 180.
        size += parent->rect().size() * (anchorMax - anchorMin);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::PivotInParent(const Rect& parent) const {
    const glm::vec2 low = parent.min() + parent.size() * anchorMin;
    const glm::vec2 high = parent.min() + parent.size() * anchorMax;
    // The pivot also picks the reference point between the anchors: with anchors at -200 and 200,
    // a pivot of 0.5 and an anchoredPosition of 10, the result is 10.
    return low + (high - low) * pivot + anchoredPosition;
}

glm::mat4 RectTransform::localToWorldMatrix() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return transform().localToWorldMatrix();
    }
    ApplyToTransform();
    const Transform& own = transform();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), own.localPosition());
    local *= glm::mat4_cast(own.localRotation());
    local = glm::scale(local, own.localScale());
    // Going through the parent's own method brings the position of each ancestor that has a parent
    // rectangle up to date as well.
    return parent->localToWorldMatrix() * local;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const glm::mat4 toWorld = localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = parentRect();
    const float span =
        parent != nullptr ? parent->rect().size()[axis] * (anchorMax[axis] - anchorMin[axis]) : 0.0f;
    // Solves rect() for sizeDelta: a wanted size of 300 over an anchor span of 200 stores 100.
    sizeDelta[axis] = size - span;
}

void RectTransform::ApplyToTransform() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return;
    }
    const glm::vec2 at = PivotInParent(parent->rect());
    Transform& own = transform();
    const glm::vec3 old = own.localPosition();
    // Writes only on a real change, and leaves z as it was, since the anchors say nothing about
    // depth.
    if (old.x != at.x || old.y != at.y) {
        own.SetLocalPosition({at.x, at.y, old.z});
    }
}

RectTransform* RectTransform::Of(const Component& component) {
    return component.attached() ? component.GetComponent<RectTransform>() : nullptr;
}

RectTransform& RectTransform::Ensure(Component& component) {
    if (RectTransform* found = Of(component)) {
        return *found;
    }
    return *component.sceneObject().AddComponent<RectTransform>();
}

void RegisterRectTransformTypes() {
    RegisterClass<RectTransform, Component>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
}

} // namespace platform
