#include "game/camera/Delimitor.h"

#include "game/TypeRegistrations.h"
#include "game/camera/CameraAngles.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::ZibboGloomfen {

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
    const glm::vec2 soft = glm::clamp(position, bounds.min() - glm::vec2(limits.x, limits.y),
                                      bounds.max() + glm::vec2(limits.z, limits.w));
    return soft + (hard - soft) * PullBack();
}

void RegisterDelimitorTypes() {
    platform::RegisterClass<Delimitor, platform::Behaviour>("Tamboro.ZibboGloomfen.Delimitor")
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

} // namespace Tamboro::ZibboGloomfen
