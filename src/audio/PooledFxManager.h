#pragma once

#include "audio/FxPlayer.h"
#include "core/MonoSingleton.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/particles/ParticleSystem.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Plays effect templates on pooled copies: one stack of idle copies per template name (last in,
/// first out), grown on demand, never shrunk. Copies are children of the manager, which keeps
/// itself across scene loads so every level reuses the copies the first one made. An effect belongs
/// to the scene that was active when it started: when that scene goes, the effect ends and its
/// particles go with it, so the end's confetti does not rain on the menu.
class PooledFxManager final : public MonoSingleton<PooledFxManager> {
public:
    using Copy = std::vector<platform::Ref<platform::ParticleSystem>>;

    /// None without a template.
    static std::shared_ptr<FxPlayer> PlayFX(platform::SceneObject* particles, const glm::vec3& position,
                                            platform::Transform* toFollow = nullptr,
                                            FxPlayer::FollowMode mode = FxPlayer::FollowMode::None);

    const std::map<std::string, std::vector<Copy>>& pool() const { return _pool; }
    /// How many copies of templates it has made since it began.
    int copiesMade() const { return _copiesMade; }

protected:
    void Init() override;
    void Deinit() override;

private:
    /// A copy playing, or finishing its particles, for the scene it started in.
    struct Started {
        Copy copy;
        std::weak_ptr<FxPlayer> player;
        int scene = 0;
    };

    Copy Take(const platform::SceneObject& particles);
    void Release(Player& player);
    void NoteStarted(const std::shared_ptr<FxPlayer>& player);
    void OnSceneUnloaded(int scene);

    std::map<std::string, std::vector<Copy>> _pool;
    /// One entry per copy: a copy taken again replaces its entry.
    std::vector<Started> _started;
    int _unloadListener = 0;
    int _copiesMade = 0;
};

} // namespace Tamboro::Tools
