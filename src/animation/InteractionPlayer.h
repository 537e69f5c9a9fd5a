#pragma once

#include "animation/PlayerOf.h"
#include "animation/Selector.h"

#include <vector>

namespace Tamboro::Tools {

/// One run of an interaction: it lives as long as the longest thing its selectors set going
/// (their delays, and the lifetimes of the plain controllers they command), so it can be paused,
/// resumed or aborted as one. The selectors are its container's; the run is tied to the
/// controller that holds them, and stops with it.
class InteractionPlayer final : public PlayerOf<std::vector<Selector>*> {
public:
    InteractionPlayer() = default;

    float Lifetime() const override { return _loop ? -1.0f : lifetime; }
    /// Fires every selector and takes the lifetime they report, then starts the run.
    void Hold() override;

protected:
    void SetLifetime(float value) override { lifetime = value; }
    bool ReleaseCondition() override { return !_loop && lifetime <= 0.0f; }
    void Releasing() override;
    void Updating() override;
    void Pausing() override;
    void Resuming() override;

private:
    void Offer(float value);
    template <class F> void ForEachSelector(F&& command);

    bool _loop = false;
};

} // namespace Tamboro::Tools
