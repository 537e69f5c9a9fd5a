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
/// itself across scene loads so every level reuses the copies the first one made.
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

private:
    Copy Take(const platform::SceneObject& particles);
    void Release(Player& player);

    std::map<std::string, std::vector<Copy>> _pool;
    int _copiesMade = 0;
};

} // namespace Tamboro::Tools
