/*
 * Starts a configured effect through the pooled effect manager, at the object's position plus the
 * offset, or at the offset alone without an object.
 */
#include "audio/FxContainer.h"

#include "audio/PooledFxManager.h"

namespace Tamboro::Tools {

std::shared_ptr<FxPlayer> FxContainer::Play(platform::SceneObject* object) {
    if (!particles) {
        return nullptr;
    }
    const glm::vec3 at = object != nullptr ? object->transform().position() : glm::vec3(0.0f);
    // Following needs both a mode and an object; otherwise no transform is passed.
    const bool follows = follow != FxPlayer::FollowMode::None && object != nullptr;
    return PooledFxManager::PlayFX(particles.get(), at + offset, follows ? &object->transform() : nullptr,
                                   follow);
}

} // namespace Tamboro::Tools
