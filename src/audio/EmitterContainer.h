#pragma once

#include "core/CoroutineHolder.h"
#include "core/Poolable.h"
#include "platform/log/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// A running emission (a sound, an effect) that its caller may pause, resume or abort. It runs as
/// a frame job of the shared runner, which keeps it alive until it is released; release happens
/// once, and then `onRelease` is told the pool key and what was emitted.
template <class T> class EmitterContainer : public std::enable_shared_from_this<EmitterContainer<T>> {
public:
    using ContainerEvent = std::function<void(const std::string& id, T elements)>;

    /// A multicast callback: every handler added, in order.
    class ReleaseEvent {
    public:
        ReleaseEvent& operator+=(ContainerEvent handler) {
            _handlers.push_back(std::move(handler));
            return *this;
        }
        bool empty() const { return _handlers.empty(); }
        void Invoke(const std::string& poolKey, const T& emitted) const {
            for (const auto& handler : _handlers) {
                handler(poolKey, emitted);
            }
        }

    private:
        std::vector<ContainerEvent> _handlers;
    };

    virtual ~EmitterContainer() = default;

    T elements{};
    /// The pool key of `elements`.
    std::string id;
    ReleaseEvent onRelease;

    /// Ends the emission at its next update that is not paused.
    virtual void Abort() { _abort = true; }
    virtual void Pause() {
        Pausing();
        _pause = true;
    }
    virtual void Resume() {
        Resuming();
        _pause = false;
    }
    /// Starts the per-frame job; its first call comes at the runner's next pass. The job keeps the
    /// container alive, so containers are made with std::make_shared.
    virtual void Hold() {
        auto self = this->weak_from_this().lock();
        if (self == nullptr) {
            platform::Log::Error("a sound or effect container not made with make_shared cannot run");
            return;
        }
        CoroutineHolder::HoldPoolable(Poolable::From([self] { return self->UpdateContainer(); }));
    }

    bool aborted() const { return _abort; }
    bool paused() const { return _pause; }
    bool released() const { return _released; }

    /// One frame: while paused nothing happens (not even an abort); otherwise time passes, and
    /// once the release condition holds or the container is aborted it releases. False once done.
    bool UpdateContainer() {
        if (_released) {
            return false;
        }
        if (_pause) {
            return true;
        }
        Updating();
        if (!ReleaseCondition() && !_abort) {
            return true;
        }
        _released = true;
        Releasing();
        if (!onRelease.empty()) {
            onRelease.Invoke(id, elements);
        }
        return false;
    }

protected:
    EmitterContainer() = default;

    virtual bool ReleaseCondition() = 0;
    virtual void Releasing() = 0;
    virtual void Updating() = 0;
    virtual void Pausing() = 0;
    virtual void Resuming() = 0;

private:
    bool _abort = false;
    bool _pause = false;
    bool _released = false;
};

} // namespace Tamboro::Tools
