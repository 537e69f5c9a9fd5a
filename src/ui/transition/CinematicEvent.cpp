/*
 * Fires a list of selectors at the moment chosen by typeLaunch. Two kinds fire directly from
 * Start() and OnEnable(); the third subscribes to the transition's event in Start() and fires from
 * the callback. The subscription number lives in the run state, where zero means none, and
 * OnDestroy() hands it back.
 */
#include "ui/transition/CinematicEvent.h"

#include "core/ManagedEnvironment.h"
#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void CinematicEvent::LaunchCinematic() {
    for (Selector& selector : onAwake) {
        selector.Fire();
    }
}

void CinematicEvent::Start() {
    if (typeLaunch == LaunchType::Awake) {
        LaunchCinematic();
        return;
    }
    // A number other than zero means the callback is already in place; a second one would fire the
    // selectors twice for each raise.
    if (typeLaunch != LaunchType::Transition || _run->subscription != 0) {
        return;
    }
    if (Transition* transition = Transition::Instance()) {
        _run->subscription = transition->transitionEvent.Subscribe(
            [self = platform::Ref<CinematicEvent>(this)](Transition&, const TransitionEvent& event) {
                CinematicEvent* cinematic = self.get();
                // The wanted state is read at each raise, so changing stateTransition after
                // Start() takes effect without subscribing again.
                if (cinematic != nullptr && event.state == cinematic->stateTransition) {
                    cinematic->LaunchCinematic();
                }
            });
    }
}

void CinematicEvent::OnEnable() {
    if (typeLaunch == LaunchType::Enable) {
        LaunchCinematic();
    }
}

void CinematicEvent::OnDestroy() {
    if (_run->subscription == 0) {
        return;
    }
    // The registry is asked instead of Instance(), which could make a transition during teardown.
    // With none registered there is nothing to unsubscribe from.
    if (auto* transition =
            dynamic_cast<Transition*>(ManagedEnvironment::Instance().Get(typeid(Transition)))) {
        transition->transitionEvent.Unsubscribe(_run->subscription);
    }
    _run->subscription = 0;
}

void RegisterCinematicEventTypes() {
    platform::RegisterEnum<CinematicEvent::LaunchType>(
        "Tamboro.Tools.CinematicEvent.LaunchType", {{"Awake", CinematicEvent::LaunchType::Awake},
                                                    {"Transition", CinematicEvent::LaunchType::Transition},
                                                    {"Enable", CinematicEvent::LaunchType::Enable}});
    platform::RegisterClass<CinematicEvent, platform::Behaviour>("Tamboro.Tools.CinematicEvent")
        .Field("typeLaunch", &CinematicEvent::typeLaunch)
        .Field("stateTransition", &CinematicEvent::stateTransition)
        .Field("onAwake", &CinematicEvent::onAwake)
        .Operation("LaunchCinematic", &CinematicEvent::LaunchCinematic);
}

} // namespace Tamboro::Tools
