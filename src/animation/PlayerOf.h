#pragma once

#include "animation/Player.h"
#include "core/CoroutineHolder.h"
#include "core/Poolable.h"
#include "platform/log/Log.h"

namespace Tamboro::Tools {

/// A player of some content: `elements` is what it plays. Subclasses compute the lifetime and
/// what each frame does; the run itself is a frame job of the shared runner.
template <class T> class PlayerOf : public Player {
public:
    T elements{};

    /// Registers the per-frame job (once: holding a held player again does nothing); the first
    /// update comes at the runner's next pass. Players are made with std::make_shared.
    void Hold() override {
        if (_held) {
            return;
        }
        auto self = weak_from_this().lock();
        if (self == nullptr) {
            platform::Log::Error("a player not made with make_shared cannot run");
            return;
        }
        _held = true;
        const unsigned run = ++_run;
        CoroutineHolder::HoldPoolable(Poolable::From(
            [self = std::static_pointer_cast<PlayerOf>(self), run] { return self->RunFrame(run); }));
    }

    /// Withdraws the per-frame job without releasing: the player stands still until held again.
    void ReleasePoolable() {
        if (_held) {
            _held = false;
            ++_run;
        }
    }

    bool held() const { return _held; }

protected:
    PlayerOf() = default;

private:
    bool RunFrame(unsigned run) {
        // A job of an earlier hold that was withdrawn.
        if (run != _run) {
            return false;
        }
        const bool going = Step();
        if (!going) {
            _held = false;
        }
        return going;
    }

    bool _held = false;
    unsigned _run = 0;
};

} // namespace Tamboro::Tools
