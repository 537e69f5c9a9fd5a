#pragma once

#include "platform/object/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// One running instance of a container's content. It ends by itself when its lifetime runs out,
/// or when aborted, and then tells `onRelease` once. Players are shared: the frame job that runs
/// one keeps it alive until it is over.
class Player : public std::enable_shared_from_this<Player> {
public:
    using PlayerEvent = std::function<void(Player& player)>;

    /// A multicast callback: every handler added, in order.
    class ReleaseEvent {
    public:
        ReleaseEvent& operator+=(PlayerEvent handler) {
            _handlers.push_back(std::move(handler));
            return *this;
        }
        bool empty() const { return _handlers.empty(); }
        void Clear() { _handlers.clear(); }
        void Invoke(Player& player) const {
            // A copy: a handler may add another.
            const std::vector<PlayerEvent> handlers = _handlers;
            for (const PlayerEvent& handler : handlers) {
                handler(player);
            }
        }

    private:
        std::vector<PlayerEvent> _handlers;
    };

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player() = default;

    ReleaseEvent onRelease;
    /// The identifier of the container it was started from.
    std::string controllerId;

    /// Seconds left; -1 when the run has no end of its own.
    virtual float Lifetime() const = 0;
    /// The release happens at the next update, even while paused.
    virtual void Abort();
    virtual void Pause();
    virtual void Resume();
    /// Not provided by the base: logs that a subclass has to.
    virtual void Reset();
    /// Starts the per-frame job.
    virtual void Hold() = 0;

    bool IsAborted() const { return abort; }
    bool IsPaused() const { return pause; }
    bool IsReleased() const { return _released; }

    /// Ties the run to an engine object: once that object is freed, the run stops at its next
    /// update without releasing, since whatever the release would touch went with it.
    void BindTo(const platform::Object* owner);
    /// Every object the run is tied to is still there.
    bool OwnersAlive() const;

protected:
    Player() = default;

    virtual void SetLifetime(float value) = 0;
    virtual bool ReleaseCondition() = 0;
    virtual void Releasing() = 0;
    virtual void Updating() = 0;
    virtual void Pausing() = 0;
    virtual void Resuming() = 0;

    /// One frame of the run; false once it is over.
    bool Step();

    float lifetime = 0.0f;
    bool abort = false;
    bool pause = false;

private:
    std::vector<std::shared_ptr<platform::ObjectHandle>> _owners;
    bool _released = false;
};

} // namespace Tamboro::Tools
