/*
 * Limits a camera's orbit and pan through overloads that take a rotation, a pan offset or a whole
 * view rectangle. With elasticity on, an answer covers only the PullBack share of the way to the
 * hard limit. The rectangle overload feeds the view's edges to the offset overload, one axis at a
 * time. Nothing is stored between calls, so an overshoot closes in over several frames only if the
 * caller passes the previous answer back in.
 */
#include "geometry/Delimitor.h"

#include "geometry/CameraAngles.h"
#include "geometry/TypeRegistrations.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Tamboro::Tools {

// Takes off at most one turn: 270 becomes -90, but 600 only comes down to 240. As the integer part
// is compared, 180.7 stays as it is.
float Delimitor::ClampAngle(float value) {
    if (std::trunc(value) > 180.0f) {
        value -= 360.0f;
    }
    if (std::trunc(value) < -180.0f) {
        value += 360.0f;
    }
    return value;
}

float Delimitor::PullBack() const {
    // The cap at 1 makes a long frame land on the limit, not beyond it. A rate of 0.2 over 0.02
    // seconds gives 0.004.
    return std::clamp(elasticity * platform::Time::deltaTime(), 0.0f, 1.0f);
}

glm::quat Delimitor::Limit(const glm::quat& rotation) const {
    const glm::vec2 asked = CameraAngles::PitchYaw(rotation);
    const glm::vec2 own = CameraAngles::PitchYaw(transform().rotation());
    const float px = ClampAngle(asked.x);
    const float py = ClampAngle(asked.y);
    const float cx = ClampAngle(own.x);
    const float cy = ClampAngle(own.y);
    float pitch = px;
    float yaw = py;
    if (!circular) {
        if (pitch > cx + up) {
            pitch = cx + up;
        } else if (pitch < cx - down) {
            pitch = cx - down;
        }
        if (!around) {
            yaw = std::clamp(yaw, cy - left, cy + right);
        }
    }
    if (useElasticity) {
        const float t = PullBack();
        // Inside the window the differences are 0 and the angles pass unchanged. A pitch of 100
        // against a limit of 75, with a share of 0.004, gives 99.9.
        pitch = px + (pitch - px) * t;
        yaw = py + (yaw - py) * t;
    }
    return CameraAngles::FromPitchYaw(pitch, yaw);
}

glm::vec2 Delimitor::Limit(const glm::vec2& position) const {
    const glm::vec2 hard = glm::clamp(position, bounds.min(), bounds.max());
    if (!useElasticity) {
        return hard;
    }
    // The margins are a firm outer edge: with a high bound of 10, a margin of 2 and a share of
    // 0.004, 15 is cut to 12, then drawn to 11.992.
    const glm::vec2 soft = glm::clamp(position, bounds.min() - glm::vec2(limits.x, limits.y),
                                      bounds.max() + glm::vec2(limits.z, limits.w));
    return soft + (hard - soft) * PullBack();
}

namespace {
// One axis of the view's limit: the view's low edge, its high edge and its centre along it.
float LimitAxis(float low, float high, float centre, float boundsSize, float viewSize, float lowLimit,
                float highLimit, bool elastic, float pullBack,
                const std::function<float(float)>& limitPoint) {
    if (boundsSize > viewSize) {
        const float a = limitPoint(low);
        const float b = limitPoint(high);
        // A low edge that was pushed up takes the centre along: without elasticity, a view from -1
        // to 3 in bounds from 0 to 10 gets centre 2. The low side is tested first.
        if (centre < a + viewSize / 2.0f) {
            return a + viewSize / 2.0f;
        }
        return std::min(centre, b - viewSize / 2.0f);
    }
    if (!elastic) {
        return 0.0f;
    }
    const float c = std::clamp(centre, -lowLimit, highLimit);
    return c - c * pullBack;
}
} // namespace

glm::vec2 Delimitor::Limit(const platform::Rect& view) const {
    const glm::vec2 centre = view.center();
    const float pullBack = PullBack();
    const float x =
        LimitAxis(view.x, view.x + view.width, centre.x, bounds.width, view.width, limits.x, limits.z,
                  useElasticity, pullBack, [&](float edge) { return Limit(glm::vec2(edge, centre.y)).x; });
    const float y =
        LimitAxis(view.y, view.y + view.height, centre.y, bounds.height, view.height, limits.y, limits.w,
                  useElasticity, pullBack, [&](float edge) { return Limit(glm::vec2(centre.x, edge)).y; });
    return {x, y};
}

void RegisterGeometryDelimitorTypes() {
    platform::RegisterClass<Delimitor, platform::Behaviour>("Tamboro.Tools.Delimitor")
        .Field("circular", &Delimitor::circular)
        .Field("around", &Delimitor::around)
        .Field("center", &Delimitor::center)
        .Field("up", &Delimitor::up)
        .Field("right", &Delimitor::right)
        .Field("left", &Delimitor::left)
        .Field("down", &Delimitor::down)
        .Field("bounds", &Delimitor::bounds)
        .Field("limits", &Delimitor::limits)
        .Field("useElasticity", &Delimitor::useElasticity)
        .Field("elasticity", &Delimitor::elasticity);
}

} // namespace Tamboro::Tools
