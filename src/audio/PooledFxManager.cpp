#include "audio/PooledFxManager.h"

#include "audio/FxController.h"
#include "audio/TypeRegistrations.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Tamboro::Tools {

void PooledFxManager::Init() {
    platform::DontDestroyOnLoad(sceneObject());
}

PooledFxManager::Copy PooledFxManager::Take(const platform::SceneObject& particles) {
    auto& stack = _pool[particles.name()];
    while (!stack.empty()) {
        Copy copy = std::move(stack.back());
        stack.pop_back();
        // A copy some of whose systems went (destroyed with their object) is left behind.
        if (copy.empty() ||
            std::any_of(copy.begin(), copy.end(), [](const auto& system) { return !system; })) {
            continue;
        }
        for (const auto& system : copy) {
            system->sceneObject().SetActive(true);
        }
        return copy;
    }
    platform::SceneObject* made = platform::Instantiate(particles, &transform());
    if (made == nullptr) {
        return {};
    }
    ++_copiesMade;
    made->SetName(particles.name());
    made->SetActive(true);
    Copy copy;
    for (platform::ParticleSystem* system : made->GetComponentsInChildren<platform::ParticleSystem>(true)) {
        copy.emplace_back(system);
    }
    return copy;
}

void PooledFxManager::Release(Player& player) {
    auto* fx = dynamic_cast<FxPlayer*>(&player);
    if (fx != nullptr) {
        _pool[fx->fxId].push_back(fx->elements);
    }
}

std::shared_ptr<FxPlayer> PooledFxManager::PlayFX(platform::SceneObject* particles, const glm::vec3& position,
                                                  platform::Transform* toFollow, FxPlayer::FollowMode mode) {
    PooledFxManager* manager = particles != nullptr ? Instance() : nullptr;
    if (manager == nullptr) {
        return nullptr;
    }
    auto player = std::make_shared<FxPlayer>();
    player->fxId = particles->name();
    player->offsetPosition = position;
    player->elements = manager->Take(*particles);
    player->toFollow = toFollow;
    player->mode = mode;
    player->onRelease += [owner = platform::Ref<PooledFxManager>(manager)](Player& released) {
        if (PooledFxManager* live = owner.get()) {
            live->Release(released);
        }
    };
    player->Hold();
    return player;
}

void RegisterPooledFxManagerTypes() {
    platform::RegisterEnum<FxPlayer::FollowMode>("Tamboro.Tools.FxPlayer.FollowMode",
                                                 {{"None", FxPlayer::FollowMode::None},
                                                  {"Position", FxPlayer::FollowMode::Position},
                                                  {"Rotation", FxPlayer::FollowMode::Rotation},
                                                  {"All", FxPlayer::FollowMode::All}});
    platform::RegisterRecord<FxContainer, Container>("Tamboro.Tools.FxContainer")
        .Field("particles", &FxContainer::particles)
        .Field("follow", &FxContainer::follow)
        .Field("offset", &FxContainer::offset);
    platform::RegisterClass<FxController, Controller>("Tamboro.Tools.FxController")
        .Field("positionPlay", &FxController::positionPlay)
        .Field("resources", &FxController::resources)
        .Operation("SetIndex", &FxController::SetIndex);
    platform::RegisterClass<PooledFxManager, MonoSingletonBase>("Tamboro.Tools.PooledFxManager");
}

} // namespace Tamboro::Tools
