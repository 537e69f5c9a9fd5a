/*
 * Makes the objects in `isFollowing` lean from their parents towards a point while an input is
 * held, and for a minimum time after a short touch. The work is a frame job held from OnEnable to
 * OnDisable. `time` is its state: -1 when idle, otherwise the seconds since the current hold
 * began. `toActivate` is shown and hidden as that state changes.
 */
#include "game/camera/FollowTarget.h"

#include "core/CoroutineHolder.h"
#include "game/TypeRegistrations.h"
#include "input/TouchEventManager.h"
#include "platform/drawing/Camera.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Tamboro::ZibboGloomfen {

void FollowTarget::OnEnable() {
    Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::Of<&FollowTarget::Compute>(this));
}

void FollowTarget::OnDisable() {
    Tools::CoroutineHolder::ReleasePoolable(Tools::Poolable::Of<&FollowTarget::Compute>(this));
    // Back to idle, so the next enabling waits for a new hold and does not resume this one.
    time = -1.0f;
    ShowActivated(false);
}

void FollowTarget::ShowActivated(bool shown) {
    for (const auto& object : toActivate) {
        if (platform::SceneObject* live = object.get()) {
            live->SetActive(shown);
        }
    }
}

glm::vec3 FollowTarget::Point() const {
    if (const platform::Transform* followed = target.get()) {
        return followed->position();
    }
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return transform().position();
    }
    const glm::vec3 screen = Tools::TouchEventManager::GetInputPosition(0);
    const platform::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    // Goes along the ray as far as the origin lies from this object in depth: from z -10 to an
    // object at z 0 that is 10 units, which meets the object's plane when the ray runs straight
    // along z.
    return ray.origin + ray.direction * std::abs(transform().position().z - ray.origin.z);
}

bool FollowTarget::Compute() {
    const glm::vec3 p = Point();
    auto* manager = Tools::TouchEventManager::Instance();
    const bool held = manager != nullptr && manager->IsInputDragOrStay();
    if (!held) {
        if (time == -1.0f) {
            return true;
        }
        // With a minimum of 0.5, a touch of 0.1 seconds goes on following until `time` passes 0.5,
        // while a hold of 2 seconds ends at the release.
        if (time > minFollowTime) {
            time = -1.0f;
            ShowActivated(false);
            return true;
        }
    }
    // An idle job gets this far with the input held, so this is the start of a follow.
    if (time == -1.0f) {
        released = false;
        time = 0.0f;
        ShowActivated(true);
    }
    if (!held) {
        // Remembers the release while the minimum time runs out; a new hold in that span then
        // restarts the clock without showing the objects again.
        released = true;
    } else if (released) {
        released = false;
        time = 0.0f;
    }
    time += platform::Time::deltaTime();
    for (const auto& object : isFollowing) {
        platform::SceneObject* leaning = object.get();
        if (leaning == nullptr) {
            continue;
        }
        platform::Transform& moved = leaning->transform();
        const platform::Transform* parent = moved.parent();
        // An object without a parent leans from the world's origin.
        const glm::vec3 q = parent != nullptr ? parent->position() : glm::vec3(0.0f);
        glm::vec3 offset = glm::vec3(p.x - q.x, p.y - q.y, moved.position().z - q.z) * follow;
        const float length = glm::length(offset);
        if (length > limit) {
            // Shortens the lean and keeps its direction: an offset of (6, 8, 0) has length 10 and
            // with a limit of 5 becomes (3, 4, 0).
            offset *= limit / length;
        }
        moved.SetPosition(q + offset);
    }
    return true;
}

void RegisterFollowTargetTypes() {
    platform::RegisterClass<FollowTarget, platform::Behaviour>("Tamboro.ZibboGloomfen.FollowTarget")
        .Field("follow", &FollowTarget::follow)
        .Field("limit", &FollowTarget::limit)
        .Field("target", &FollowTarget::target)
        .Field("toActivate", &FollowTarget::toActivate)
        .Field("isFollowing", &FollowTarget::isFollowing)
        .Field("minFollowTime", &FollowTarget::minFollowTime)
        .Field("init", &FollowTarget::init)
        .Field("time", &FollowTarget::time)
        .Field("released", &FollowTarget::released);
}

} // namespace Tamboro::ZibboGloomfen
