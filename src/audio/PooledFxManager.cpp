/*
 * Lends out copies of effect templates and takes them back. PlayFX gets a copy from Take, wraps it
 * in a player whose release handler pushes the copy back onto its stack, and notes the active
 * scene in `_started`. Because the manager and its copies outlive scene loads, a scene's end does
 * not remove its effects, so the unload listener has to end them by that note.
 */
#include "audio/PooledFxManager.h"

#include "audio/FxController.h"
#include "audio/TypeRegistrations.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Tamboro::Tools {

void PooledFxManager::Init() {
    platform::DontDestroyOnLoad(sceneObject());
    // The listener holds a Ref, so an unload reported after the manager is gone does nothing.
    _unloadListener = platform::SceneManager::Current().AddSceneUnloaded(
        [self = platform::Ref<PooledFxManager>(this)](const platform::UnloadedScene& scene) {
            if (PooledFxManager* manager = self.get()) {
                manager->OnSceneUnloaded(scene.handle);
            }
        });
}

void PooledFxManager::Deinit() {
    if (_unloadListener != 0) {
        platform::SceneManager::Current().RemoveSceneUnloaded(_unloadListener);
        // Zero stands for no listener, so a second Deinit removes nothing.
        _unloadListener = 0;
    }
}

void PooledFxManager::NoteStarted(const std::shared_ptr<FxPlayer>& player) {
    // Empty copies compare equal to one another, so noting them would make unrelated players
    // replace each other's entries.
    if (player->elements.empty()) {
        return;
    }
    // Drops the note of an earlier use. If a copy started in scene 3 is taken again in scene 5,
    // the unloading of 3 must not stop it.
    std::erase_if(_started, [&](const Started& started) { return started.copy == player->elements; });
    _started.push_back(
        {player->elements, player, platform::SceneManager::Current().GetActiveScene().handle()});
}

void PooledFxManager::OnSceneUnloaded(int scene) {
    // The entries are moved out before anything is aborted, so whatever a release handler sets off
    // cannot disturb a walk over `_started`.
    std::vector<Started> ending;
    std::erase_if(_started, [&](Started& started) {
        if (started.scene != scene) {
            return false;
        }
        ending.push_back(std::move(started));
        return true;
    });
    for (Started& started : ending) {
        // The entry holds the player weakly, so it may be gone or already released. The particles
        // are still cleared below, since they can linger after their player has ended.
        if (const std::shared_ptr<FxPlayer> player = started.player.lock(); player && !player->IsReleased()) {
            player->Abort();
        }
        for (const auto& system : started.copy) {
            if (platform::ParticleSystem* live = system.get()) {
                live->Stop(true, platform::ParticleStopBehavior::StopEmittingAndClear);
            }
        }
    }
}

PooledFxManager::Copy PooledFxManager::Take(const platform::SceneObject& particles) {
    // Stacks go by template name, so two templates with the same name share copies.
    auto& stack = _pool[particles.name()];
    while (!stack.empty()) {
        // With A below B on the stack and one of B's systems destroyed, B is popped and dropped,
        // then A is popped and returned. A new copy is made only when the stack runs out.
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
        // `fxId` is the template's name, the same key Take looks up.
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
    // If no copy could be made, the player is still returned, with no systems. NoteStarted skips
    // it, and if its empty copy is released to the stack, Take later throws it away.
    player->elements = manager->Take(*particles);
    player->toFollow = toFollow;
    player->mode = mode;
    player->onRelease += [owner = platform::Ref<PooledFxManager>(manager)](Player& released) {
        if (PooledFxManager* live = owner.get()) {
            live->Release(released);
        }
    };
    // Held only once the copy and the release handler are set, so a release from here on can
    // return the copy.
    player->Hold();
    manager->NoteStarted(player);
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
