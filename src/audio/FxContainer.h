#pragma once

#include "animation/ContainerOf.h"
#include "audio/FxPlayer.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <glm/vec3.hpp>

namespace Tamboro::Tools {

/// An effect to play: a template carrying particle systems, at the object plus an offset,
/// following the object as `follow` says.
struct FxContainer : ContainerOf<FxPlayer> {
    platform::Ref<platform::SceneObject> particles;
    FxPlayer::FollowMode follow = FxPlayer::FollowMode::None;
    glm::vec3 offset{0.0f};

    std::shared_ptr<FxPlayer> Play(platform::SceneObject* object) override;
};

} // namespace Tamboro::Tools
