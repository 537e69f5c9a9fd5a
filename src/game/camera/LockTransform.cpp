/*
 * Stores the object's world angles and position when it is enabled, and in LateUpdate writes the
 * stored value back on each locked axis while the other axes keep their current one. The turn
 * towards lookAt comes first, so a locked angle overrides what that turn gave.
 */
#include "game/camera/LockTransform.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {
namespace {

glm::vec3 Pick(const glm::bvec3& locked, const glm::vec3& captured, const glm::vec3& current) {
    return {locked.x ? captured.x : current.x, locked.y ? captured.y : current.y,
            locked.z ? captured.z : current.z};
}

} // namespace

// Enabling again overwrites both stored values, so the pins then hold the pose of that moment.
void LockTransform::OnEnable() {
    rotation = transform().eulerAngles();
    position = transform().position();
}

void LockTransform::LateUpdate() {
    platform::Transform& self = transform();
    if (const platform::Transform* target = lookAt.get()) {
        self.SetRotation(platform::LookRotation(target->position() - self.position(), target->up()));
    }
    const glm::bvec3 rotationLocks{lockRotationX, lockRotationY, lockRotationZ};
    if (glm::any(rotationLocks)) {
        // With only Y locked, stored angles (0, 90, 0) and current ones (10, 40, 5) give (10, 90,
        // 5).
        self.SetEulerAngles(Pick(rotationLocks, rotation, self.eulerAngles()));
    }
    const glm::bvec3 translationLocks{lockTranslationX, lockTranslationY, lockTranslationZ};
    if (glm::any(translationLocks)) {
        self.SetPosition(Pick(translationLocks, position, self.position()));
    }
}

void RegisterLockTransformTypes() {
    platform::RegisterClass<LockTransform, platform::Behaviour>("Tamboro.ZibboGloomfen.LockTransform")
        .Field("lockRotationX", &LockTransform::lockRotationX)
        .Field("lockRotationY", &LockTransform::lockRotationY)
        .Field("lockRotationZ", &LockTransform::lockRotationZ)
        .Field("lookAt", &LockTransform::lookAt)
        .Field("lockTranslationX", &LockTransform::lockTranslationX)
        .Field("lockTranslationY", &LockTransform::lockTranslationY)
        .Field("lockTranslationZ", &LockTransform::lockTranslationZ)
        .Field("rotation", &LockTransform::rotation)
        .Field("position", &LockTransform::position);
}

} // namespace Tamboro::ZibboGloomfen
