/*
 * Moves a content rectangle behind a view by dragging, wheel and code, then lets it coast or
 * spring back. Positions go through SetContentPosition, which guards locked axes and reports
 * changes. Offset is the shared measure of how far the content has left its limits. Drag handlers
 * place the content directly, while LateUpdate measures its speed during the drag and uses that
 * speed after release.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

/// A critically damped spring towards the target, as far as `seconds` of smoothing go in a step.
float SmoothDamp(float current, float target, float& speed, float seconds, float step) {
    // The floor keeps the division below finite when the smoothing time is 0.
    const float smooth = std::max(0.0001f, seconds);
    const float omega = 2.0f / smooth;
    const float x = omega * step;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * step;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; landing exactly on it and
    // dropping the speed prevents a swing back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

} // namespace

RectTransform* ScrollRect::View() const {
    RectTransform* view = viewport.get();
    return view != nullptr ? view : RectTransform::Of(*this);
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Resistance grows with distance and the result stays below viewSize: 100 too far in a view of
    // 200 gives about 43. The sign follows the overstretch.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = View();
    if (view == nullptr) {
        return {};
    }
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = View();
    const RectTransform* moved = content.get();
    if (view == nullptr || moved == nullptr) {
        return {};
    }
    // Corners are brought into the view's own space, so they compare directly with ViewBounds
    // whatever scale or rotation lies between the two.
    const glm::mat4 toView = glm::inverse(view->localToWorldMatrix());
    // Starts inside out, so the first corner replaces both limits.
    Bounds bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& corner : moved->GetWorldCorners()) {
        const glm::vec2 at(toView * glm::vec4(corner, 1.0f));
        bounds.min = glm::min(bounds.min, at);
        bounds.max = glm::max(bounds.max, at);
    }
    // Content smaller than the view moves as if it were the view's size, about its pivot.
    const Bounds viewBounds = ViewBounds();
    const glm::vec2 excess = (viewBounds.max - viewBounds.min) - (bounds.max - bounds.min);
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // In a view 300 high, content 100 high with pivot 1 has its lower bound dropped by 200
            // and its top left alone, so it rests against the top.
            bounds.min[axis] -= excess[axis] * moved->pivot[axis];
            bounds.max[axis] += excess[axis] * (1.0f - moved->pivot[axis]);
        }
    }
    return bounds;
}

// Returns the correction to add after moving the content by delta so that no gap shows at an edge.
// View 0 to 100, content -50 to 150 and a delta of 70 put the left edge at 20, so the result is
// -20. ContentBounds is widened to at least the view's size, so a gap can open on one side of an
// axis but not on both.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    if (movementType == MovementType::Unrestricted) {
        return glm::vec2(0.0f);
    }
    const Bounds view = ViewBounds();
    Bounds moved = ContentBounds();
    glm::vec2 offset(0.0f);
    if (horizontal) {
        moved.min.x += delta.x;
        moved.max.x += delta.x;
        if (moved.min.x > view.min.x) {
            offset.x = view.min.x - moved.min.x;
        } else if (moved.max.x < view.max.x) {
            offset.x = view.max.x - moved.max.x;
        }
    }
    if (vertical) {
        moved.min.y += delta.y;
        moved.max.y += delta.y;
        if (moved.max.y < view.max.y) {
            offset.y = view.max.y - moved.max.y;
        } else if (moved.min.y > view.min.y) {
            offset.y = view.min.y - moved.min.y;
        }
    }
    return offset;
}

bool ScrollRect::LocalPoint(const PointerEventData& eventData, glm::vec2& local) const {
    const RectTransform* view = View();
    const Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
    return view != nullptr && canvas != nullptr && canvas->ScreenToLocal(*view, eventData.position, local);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* moved = content.get();
    if (moved == nullptr) {
        return;
    }
    // A locked axis keeps its present value here, so callers may compute both axes freely.
    if (!horizontal) {
        position.x = moved->anchoredPosition.x;
    }
    if (!vertical) {
        position.y = moved->anchoredPosition.y;
    }
    // Listeners hear only of real changes, and after the new position is in place.
    if (position != moved->anchoredPosition) {
        moved->anchoredPosition = position;
        onValueChanged.Invoke();
    }
}

void ScrollRect::StopMovement() {
    _state->velocity = glm::vec2(0.0f);
    _state->springVelocity = glm::vec2(0.0f);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds moved = ContentBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = (moved.max[axis] - moved.min[axis]) - (view.max[axis] - view.min[axis]);
        // 0 is the left or lower end, 1 the right or upper. View 0 to 100 and content -50 to 250
        // leave room for 200, so x is 50 / 200 = 0.25. Content that fits gives 0.
        result[axis] = room > 0.0f ? std::clamp((view.min[axis] - moved.min[axis]) / room, 0.0f, 1.0f) : 0.0f;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    const RectTransform* moved = content.get();
    if (moved == nullptr) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    glm::vec2 target = moved->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = (bounds.max[axis] - bounds.min[axis]) - (view.max[axis] - view.min[axis]);
        if (room > 0.0f) {
            // The inverse of normalizedPosition: with the same numbers, 0.75 wants the lower bound
            // at -150, so the content shifts by -100. An axis without room stays put.
            const float wantedMin = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * room;
            target[axis] += wantedMin - bounds.min[axis];
        }
    }
    SetContentPosition(target);
    // Speed left over from before would carry the content away from the position just set.
    StopMovement();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    _state->velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* moved = content.get();
    // LocalPoint stands last, as it writes the drag's starting point and should do so only when
    // the other conditions hold.
    if (!isActiveAndEnabled() || moved == nullptr || !LocalPoint(eventData, _state->pointerStart)) {
        return;
    }
    _state->contentStart = moved->anchoredPosition;
    _state->dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    glm::vec2 local;
    const RectTransform* moved = content.get();
    if (!_state->dragging || !isActiveAndEnabled() || moved == nullptr || !LocalPoint(eventData, local)) {
        return;
    }
    // Measured from the start of the drag, not from the last event, so stretching and clamping do
    // not pile up and the content meets the finger again on the way back.
    glm::vec2 position = _state->contentStart + (local - _state->pointerStart);
    // Where the finger would leave the content, it stretches, or stops when clamped.
    const glm::vec2 offset = Offset(position - moved->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // Adding the offset put the content at its limit; this lets part of the pull
                // through. Pulled 100 too far in a view of 200, the offset is -100 and the content
                // ends about 43 past the edge.
                position[axis] -= RubberDelta(offset[axis], view.max[axis] - view.min[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    _state->dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    const RectTransform* moved = content.get();
    if (!isActiveAndEnabled() || moved == nullptr) {
        return;
    }
    // What the wheel shows: up shows what is above, right what is to the right; a list that moves
    // one way only takes either turn for it (down or right showing more).
    glm::vec2 reveal = eventData.scrollDelta;
    if (vertical && !horizontal && std::abs(reveal.x) > std::abs(reveal.y)) {
        reveal = {0.0f, -reveal.x};
    }
    if (horizontal && !vertical && std::abs(reveal.y) > std::abs(reveal.x)) {
        reveal = {-reveal.y, 0.0f};
    }
    // The content moves the other way.
    const glm::vec2 delta = -reveal * scrollSensitivity;
    glm::vec2 position = moved->anchoredPosition + delta;
    // Only clamped content is held at once; elastic content may pass its edge here and is drawn
    // back by LateUpdate.
    if (movementType == MovementType::Clamped) {
        position += Offset(position - moved->anchoredPosition);
    }
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    _state->dragging = false;
    StopMovement();
    // Forgetting the last position keeps a move made while disabled from being measured as speed.
    _state->hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* moved = content.get();
    if (moved == nullptr) {
        return;
    }
    // Unscaled time keeps the list moving when game time is slowed or stopped. The check below
    // also protects the division by step.
    const float step = Time::unscaledDeltaTime();
    if (step <= 0.0f) {
        return;
    }
    State& state = *_state;
    // A zero delta asks how far out of its limits the content is right now.
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!state.dragging && (offset != glm::vec2(0.0f) || state.velocity != glm::vec2(0.0f))) {
        glm::vec2 position = moved->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = state.velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, step);
                // Tiny speeds are cut to 0 so the motion comes to rest; the spring still pulls for
                // as long as an offset remains.
                state.velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to the step makes the slowdown independent of frame rate: a
                // rate of 0.25 leaves half the speed after half a second.
                state.velocity[axis] *= std::pow(decelerationRate, step);
                if (std::abs(state.velocity[axis]) < 1.0f) {
                    state.velocity[axis] = 0.0f;
                }
                position[axis] += state.velocity[axis] * step;
            } else {
                state.velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += Offset(position - moved->anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (state.dragging && inertia && state.hasPrevious) {
        const glm::vec2 measured = (moved->anchoredPosition - state.previousPosition) / step;
        // Blending smooths out uneven pointer movement: a step of 0.02 gives the new measure a
        // weight of 0.2, and from 0.1 up it replaces the old speed. The result is what the content
        // coasts with after release.
        state.velocity = glm::mix(state.velocity, measured, std::min(step * 10.0f, 1.0f));
    }
    // Recorded when idle too, so a drag's first frame has a position to measure from.
    state.previousPosition = moved->anchoredPosition;
    state.hasPrevious = true;
}

void RegisterScrollRectTypes() {
    RegisterEnum<MovementType>("ScrollRect.MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                                           {"Elastic", MovementType::Elastic},
                                                           {"Clamped", MovementType::Clamped}});
    RegisterClass<ScrollRect, Behaviour>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Operation("StopMovement", &ScrollRect::StopMovement);
}

} // namespace platform
