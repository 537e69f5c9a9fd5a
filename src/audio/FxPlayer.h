#pragma once

#include "animation/PlayerOf.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/particles/ParticleSystem.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// One run of a pooled effect copy: every particle system of the copy, placed where it was asked
/// and, when told, following an object's position (at the offset it started with) and rotation.
/// It runs as long as the longest system of the copy, or until aborted when any system loops.
class FxPlayer final : public PlayerOf<std::vector<platform::Ref<platform::ParticleSystem>>> {
public:
    /// A bit set: bit 1 follows the position, bit 2 the rotation.
    enum class FollowMode { None = 0, Position = 1, Rotation = 2, All = 3 };

    FxPlayer() = default;

    /// The template's name: the pool the copy goes back to.
    std::string fxId;
    platform::Ref<platform::Transform> toFollow;
    FollowMode mode = FollowMode::None;
    /// The requested position; once following, the offset kept to the followed object.
    glm::vec3 offsetPosition{0.0f};

    float Lifetime() const override { return _loop ? -1.0f : lifetime; }
    /// Places the systems, takes the longest duration, clears and starts them.
    void Hold() override;

protected:
    void SetLifetime(float) override {}
    bool ReleaseCondition() override { return !_loop && lifetime <= 0.0f; }
    /// Emission stops and live particles finish, except for a paused effect, cleared at once.
    void Releasing() override;
    void Updating() override;
    void Pausing() override;
    void Resuming() override;

private:
    bool Follows(FollowMode bit) const;
    template <class F> void ForEachSystem(F&& operation);

    bool _loop = false;
};

} // namespace Tamboro::Tools
