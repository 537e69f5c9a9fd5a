#pragma once

#include "platform/object/Behaviour.h"

#include <string>

namespace Tamboro::Tools {

/// A component holding containers: told to play, it picks containers by its mode and keeps their
/// running players per container identifier, to pause, resume or abort them later.
class Controller : public platform::Behaviour {
public:
    enum class Mode { Random = 0, Loop = 1, All = 2, Position = 3 };

    Controller() = default;
    Controller(const Controller& other) = default;

    Mode playMode = Mode::Random;

    /// By the mode: a random container (repeats allowed), the next one (wrapping), all of them in
    /// order, or the one at the current position.
    virtual void Play() = 0;
    virtual void Play(int index) = 0;
    /// Every container with this identifier, in list order.
    virtual void Play(const std::string& id) = 0;
    virtual void Pause() = 0;
    virtual void Pause(const std::string& id) = 0;
    virtual void Resume() = 0;
    virtual void Resume(const std::string& id) = 0;
    virtual void Abort() = 0;
    virtual void Abort(const std::string& id) = 0;
    /// 0 with no running player of the identifier, -1 when one of them has no end, else the
    /// longest time left.
    virtual float GetLifetime(const std::string& id) = 0;
    virtual int NumResources() const = 0;
};

} // namespace Tamboro::Tools
