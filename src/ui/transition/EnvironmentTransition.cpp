/*
 * Ties an environment switch to one scene load with a one-shot subscription to the transition's
 * events. The subscription is made before the load starts, and the switch happens at PreLoading.
 * If there is no transition the load function still runs, but no switch follows.
 */
#include "ui/transition/EnvironmentTransition.h"

#include "core/ManagedEnvironment.h"
#include "platform/object/Ref.h"
#include "ui/transition/Transition.h"

#include <memory>

namespace Tamboro::Tools {

void EnvironmentTransition(const std::string& destination, const std::function<void()>& loadFunction) {
    ManagedEnvironment& registry = ManagedEnvironment::Instance();
    registry.SetTransitionEnv(destination);
    Transition* transition = Transition::Instance();
    if (transition != nullptr) {
        // The subscription's id is known only after subscribing; the handler reads it from here.
        auto subscription = std::make_shared<int>(0);
        *subscription = transition->transitionEvent.Subscribe(
            [subscription, source = platform::Ref<Transition>(transition)](Transition&,
                                                                           const TransitionEvent& event) {
                if (event.state != Transition::TransitionState::PreLoading) {
                    return;
                }
                ManagedEnvironment& environments = ManagedEnvironment::Instance();
                const std::string left = environments.currentEnvironment();
                // Read back from the registry, so a destination set after the call but before
                // PreLoading is the one used.
                const std::string wanted = environments.transitionEnv();
                if (environments.HasEnvironment(wanted)) {
                    environments.SwitchEnvironment(wanted);
                } else {
                    environments.SwitchEnvironment(environments.CreateNewEnvironment(wanted));
                }
                // The two names trade places: going from "A" to "B" leaves "B" current and "A" as
                // the transition environment.
                environments.SetTransitionEnv(left);
                if (Transition* subscribed = source.get()) {
                    subscribed->transitionEvent.Unsubscribe(*subscription);
                }
                // Closed after the switch, so that a transition registered in the old environment
                // can register itself again in the new one.
                if (left != ManagedEnvironment::ROOT_NAME) {
                    environments.CloseEnvironment(left);
                }
            });
    }
    if (loadFunction) {
        loadFunction();
    }
}

} // namespace Tamboro::Tools
