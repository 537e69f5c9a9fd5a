#pragma once

#include "animation/Controller.h"
#include "animation/SelectionPlayType.h"
#include "animation/TimerObject.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <memory>
#include <vector>

namespace Tamboro::Tools {

/// A stored command that scene data attaches to events: fired, it tells a controller (or every
/// live copy of an interactable template) to play, pause, resume or abort the containers it
/// names, at once, after a fixed or random delay, or by chance.
struct Selector {
    enum class Conditions { Default = 0, Timed = 1, RangeTimed = 2, Percentage = 3 };

    Conditions typeCondition = Conditions::Default;
    /// Timed: the delay; RangeTimed: its lower bound; Percentage: the probability.
    float min = 0.0f;
    /// RangeTimed: the upper bound of the delay.
    float max = 0.0f;
    platform::Ref<Controller> controller;
    /// Commands every live copy of the interactable template `controller` belongs to.
    bool useGlobal = false;
    std::vector<SelectionPlayType> selectedValues;

    /// Commands every entry by its play type, now or as a pending command; clears `paused`.
    void Fire();
    /// Holds the pending commands and sends Pause to every entry.
    void Pause();
    /// Lets the pending commands count down again and sends Resume.
    void Resume();
    /// Drops the pending commands and sends Abort.
    void Abort();
    /// The longest time left among the pending commands; 0 with none.
    float GetDelay() const;
    /// The longest lifetime of the selected identifiers on the controller; -1 when one has no
    /// end, 0 without a controller.
    float GetLifetime() const;
    Controller* GetController() const { return controller.get(); }

    const std::vector<TimerObject>& delayed() const;
    /// Its timer job is registered.
    bool running() const;
    /// The pending commands are held.
    bool paused() const;

    /// Shared with the timer job, which may outlive the record.
    struct Pending {
        std::vector<TimerObject> delayed;
        bool running = false;
        bool paused = false;
        /// Which timer job is the current one.
        unsigned job = 0;
    };

private:
    /// The condition's delay; false when nothing is to be sent.
    bool Draw(float& delay) const;
    std::vector<platform::Ref<Controller>> Targets() const;
    void Send(SelectionPlayType::PlayType type);
    Pending& State();
    void Add(float delay, std::function<void()> command);

    platform::RunState<std::shared_ptr<Pending>> _run;
};

} // namespace Tamboro::Tools
