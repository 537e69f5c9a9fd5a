/*
 * Turns a selector's entries into play, pause, resume or abort commands for its controller, or for
 * every live copy of it when useGlobal is set. Fire draws one delay and either commands at once or
 * queues the commands in the shared Pending state, where a TimerJob on the common runner counts
 * them down. Pause, Resume and Abort first change that queue, then send their own command to the
 * targets without waiting. The job number in Pending tells the current job from earlier ones.
 */
#include "animation/Selector.h"

#include "animation/InteractablePrefab.h"
#include "animation/InteractionController.h"
#include "animation/TypeRegistrations.h"
#include "core/CoroutineHolder.h"
#include "core/DrawDelay.h"
#include "core/ReportOnce.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Tamboro::Tools {
namespace {

using PlayType = SelectionPlayType::PlayType;

void Command(Controller& target, PlayType type, const std::string& id) {
    switch (type) {
    case PlayType::Pause:
        target.Pause(id);
        break;
    case PlayType::Resume:
        target.Resume(id);
        break;
    case PlayType::Abort:
        target.Abort(id);
        break;
    default:
        target.Play(id);
        break;
    }
}

bool KnownType(PlayType type) {
    return type == PlayType::Play || type == PlayType::Pause || type == PlayType::Resume ||
           type == PlayType::Abort;
}

// What the runner holds: it keeps the pending commands alive and, when the runner drops the job
// without asking (its engine quitting), lets the next command register a new one.
struct TimerJob {
    std::shared_ptr<Selector::Pending> state;
    unsigned serial = 0;

    // The serial check protects a newer job: if job 1 is destroyed when pending.job is already 2,
    // running stays set for job 2.
    ~TimerJob() {
        if (state->job == serial) {
            state->running = false;
        }
    }

    bool Tick() const {
        Selector::Pending& pending = *state;
        if (pending.job != serial) {
            return false;
        }
        if (!pending.paused) {
            const float step = platform::Time::deltaTime();
            // By index: a command may add commands (visited in this same walk) or drop them all.
            for (std::size_t i = 0; i < pending.delayed.size();) {
                TimerObject& timer = pending.delayed[i];
                // A delay of 0.5 with steps of 0.2 leaves 0.3, then 0.1, and fires on the third
                // tick. A command added during the walk loses the current step as well.
                timer.lifetime -= step;
                if (timer.lifetime > 0.0f) {
                    ++i;
                    continue;
                }
                // The command is moved out and its timer erased before the call, because the
                // command may grow or clear the vector and leave the timer reference dangling.
                // After the erase, i already stands at the next timer, so it is not advanced.
                const std::function<void()> toDo = std::move(timer.toDo);
                pending.delayed.erase(pending.delayed.begin() + static_cast<std::ptrdiff_t>(i));
                if (toDo) {
                    toDo();
                }
            }
        }
        // An empty queue ends the job even while paused; the next Add registers a new one.
        if (pending.delayed.empty()) {
            pending.running = false;
            return false;
        }
        return true;
    }
};

} // namespace

// Creates the shared state on first need. The const readers below do without it and report an
// empty, idle selector instead.
Selector::Pending& Selector::State() {
    if (*_run == nullptr) {
        *_run = std::make_shared<Pending>();
    }
    return **_run;
}

const std::vector<TimerObject>& Selector::delayed() const {
    static const std::vector<TimerObject> none;
    return *_run != nullptr ? (*_run)->delayed : none;
}

bool Selector::running() const {
    return *_run != nullptr && (*_run)->running;
}

bool Selector::paused() const {
    return *_run != nullptr && (*_run)->paused;
}

// No value means that the selector does nothing this time, which differs from a drawn delay of 0,
// where the commands go out at once.
bool Selector::Draw(float& delay) const {
    const std::optional<float> drawn = DrawDelay(typeCondition, min, max);
    delay = drawn.value_or(0.0f);
    return drawn.has_value();
}

std::vector<platform::Ref<Controller>> Selector::Targets() const {
    if (!controller) {
        return {};
    }
    if (!useGlobal) {
        return {controller};
    }
    auto* interaction = dynamic_cast<InteractionController*>(controller.get());
    InteractablePrefab* registry = InteractablePrefab::GetDefaultData();
    // The name stays empty when the controller is no InteractionController, when there is no
    // registry, or when no template has its name. The return below therefore also guarantees that
    // registry is not null in the loop.
    const std::string name =
        interaction != nullptr && registry != nullptr ? registry->GetName(interaction) : std::string();
    if (name.empty()) {
        ReportOnce(*controller, "global",
                   controller->name() +
                       ": a global selector's controller is no interactable template's copy");
        return {};
    }
    std::vector<platform::Ref<Controller>> targets;
    for (const platform::Ref<InteractionController>& live : registry->GetTriggerInteraction(name)) {
        targets.emplace_back(live.get());
    }
    return targets;
}

void Selector::Add(float delay, std::function<void()> command) {
    Pending& pending = State();
    pending.delayed.push_back(TimerObject{delay, std::move(command)});
    // One job serves all waiting commands, so a new one is registered only when none is running.
    if (!pending.running) {
        pending.running = true;
        auto job = std::make_shared<TimerJob>();
        job->state = *_run;
        // Raising the number makes this job the current one; an older job still held finds a
        // different number at its next Tick and ends.
        job->serial = ++pending.job;
        CoroutineHolder::HoldPoolable(Poolable::From([job] { return job->Tick(); }));
    }
}

// Lifts a pause before anything else, so commands still waiting from an earlier Fire count down
// again even if this one draws nothing.
void Selector::Fire() {
    if (*_run != nullptr) {
        (*_run)->paused = false;
    }
    float delay = 0.0f;
    if (!controller || !Draw(delay)) {
        return;
    }
    // Targets are settled now, not when the delay ends, so copies registered during the wait are
    // not commanded.
    const std::vector<platform::Ref<Controller>> targets = Targets();
    // Copies: a command may reach back and change this record.
    const std::vector<SelectionPlayType> entries = selectedValues;
    const platform::Ref<Controller> own = controller;
    for (const SelectionPlayType& entry : entries) {
        if (entry.selectedValue.empty()) {
            continue;
        }
        for (const platform::Ref<Controller>& target : targets) {
            // An unknown play type plays on the selector's own controller.
            const platform::Ref<Controller> commanded = KnownType(entry.playType) ? target : own;
            // The type and id are copied in, so later edits to the record do not alter a waiting
            // command. The controller is looked up again when it runs, as it may have been
            // destroyed meanwhile.
            auto command = [commanded, type = entry.playType, id = entry.selectedValue] {
                if (Controller* live = commanded.get()) {
                    Command(*live, type, id);
                }
            };
            // Every command of one Fire shares the same delay: two entries and three targets with
            // a delay of 1 queue six timers of 1.
            if (delay == 0.0f) {
                command();
            } else {
                Add(delay, std::move(command));
            }
        }
    }
}

// Sends the given type for each entry in place of the entry's own. The draw only decides whether
// to send; the delay it gives is not waited for.
void Selector::Send(PlayType type) {
    float delay = 0.0f;
    if (!controller || !Draw(delay)) {
        return;
    }
    const std::vector<platform::Ref<Controller>> targets = Targets();
    const std::vector<SelectionPlayType> entries = selectedValues;
    for (const SelectionPlayType& entry : entries) {
        if (entry.selectedValue.empty()) {
            continue;
        }
        for (const platform::Ref<Controller>& target : targets) {
            if (Controller* live = target.get()) {
                Command(*live, type, entry.selectedValue);
            }
        }
    }
}

void Selector::Pause() {
    // Waiting commands stay queued with the time they have left, since Tick skips the countdown
    // while this is set.
    State().paused = true;
    Send(PlayType::Pause);
}

void Selector::Resume() {
    State().paused = false;
    Send(PlayType::Resume);
}

void Selector::Abort() {
    // The job is not withdrawn here: it finds the queue empty on its next Tick and ends itself.
    State().delayed.clear();
    Send(PlayType::Abort);
}

// Timers with 0.4 and 1.5 left give 1.5; with nothing waiting the result is 0.
float Selector::GetDelay() const {
    float longest = 0.0f;
    for (const TimerObject& timer : delayed()) {
        longest = std::max(longest, timer.lifetime);
    }
    return longest;
}

// Asks only the selector's own controller, also when useGlobal is set, and leaves out the delays,
// which GetDelay reports.
float Selector::GetLifetime() const {
    Controller* target = controller.get();
    if (target == nullptr) {
        return 0.0f;
    }
    float longest = 0.0f;
    for (const SelectionPlayType& entry : selectedValues) {
        const float lifetime = target->GetLifetime(entry.selectedValue);
        // -1 marks a run without an end and outweighs the rest: 2 and 5 give 5, but 2 and -1 give
        // -1.
        if (lifetime == -1.0f) {
            return -1.0f;
        }
        longest = std::max(longest, lifetime);
    }
    return longest;
}

void RegisterSelectorTypes() {
    platform::RegisterEnum<Selector::Conditions>("Tamboro.Tools.Selector.Conditions",
                                                 {{"Default", Selector::Conditions::Default},
                                                  {"Timed", Selector::Conditions::Timed},
                                                  {"RangeTimed", Selector::Conditions::RangeTimed},
                                                  {"Percentage", Selector::Conditions::Percentage}});
    platform::RegisterEnum<PlayType>("Tamboro.Tools.SelectionPlayType.PlayType",
                                     {{"Play", PlayType::Play},
                                      {"Pause", PlayType::Pause},
                                      {"Resume", PlayType::Resume},
                                      {"Abort", PlayType::Abort}});
    platform::RegisterRecord<SelectionPlayType>("Tamboro.Tools.SelectionPlayType")
        .Field("selectedValue", &SelectionPlayType::selectedValue)
        .Field("playType", &SelectionPlayType::playType);
    // Only the settings are registered; the waiting commands in _run are not among the fields.
    platform::RegisterRecord<Selector>("Tamboro.Tools.Selector")
        .Field("typeCondition", &Selector::typeCondition)
        .Field("min", &Selector::min)
        .Field("max", &Selector::max)
        .Field("controller", &Selector::controller)
        .Field("useGlobal", &Selector::useGlobal)
        .Field("selectedValues", &Selector::selectedValues);
}

} // namespace Tamboro::Tools
