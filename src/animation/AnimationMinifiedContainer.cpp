/*
 * Makes a player from a clip, a target and a time scale, binds it to both objects and holds it
 * before handing it back; without a clip or a target it logs an error and returns null.
 */
#include "animation/AnimationMinifiedContainer.h"

#include "platform/log/Log.h"

namespace Tamboro::Tools {

std::shared_ptr<AnimationMinifiedPlayer> AnimationMinifiedContainer::Play(platform::SceneObject*) {
    if (!clip || !target) {
        platform::Log::Error("a minified animation without " + std::string(!clip ? "a clip" : "a target") +
                             " plays nothing");
        return nullptr;
    }
    auto player = std::make_shared<AnimationMinifiedPlayer>();
    player->elements = clip.get();
    player->target = target;
    player->scale = timeScale;
    player->BindTo(clip.get());
    player->BindTo(target.get());
    player->Hold();
    return player;
}

} // namespace Tamboro::Tools
