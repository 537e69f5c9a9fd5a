/*
 * Passes the transition's state changes on to lists of selectors. Awake() subscribes a callback
 * that picks the list by state, and OnDestroy() uses the stored number to unsubscribe, with zero
 * meaning that there is no subscription.
 */
#include "ui/transition/OnTransition.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"
#include "ui/transition/Transition.h"

namespace Tamboro::Tools {
namespace {

void FireAll(std::vector<Selector>& selectors) {
    // By index: a selector may reach back into this component.
    for (std::size_t i = 0; i < selectors.size(); ++i) {
        // The size is read again on each pass, so a selector appended while another fires is fired
        // in the same run.
        selectors[i].Fire();
    }
}

} // namespace

void OnTransition::Awake() {
    Transition* transition = Transition::Instance();
    if (transition == nullptr) {
        return;
    }
    _run->subscription = transition->transitionEvent.Subscribe(
        [self = platform::Ref<OnTransition>(this)](Transition&, const TransitionEvent& event) {
            OnTransition* owner = self.get();
            // The callback holds a Ref, not the bare pointer, and does nothing once the component
            // is gone.
            if (owner == nullptr) {
                return;
            }
            switch (event.state) {
            // Closed is raised when the cover is fully drawn, just before a scene load starts.
            // InOutTransition() raises it too, so onLoading also fires for a cover that loads no
            // scene.
            case Transition::TransitionState::Closed:
                FireAll(owner->onLoading);
                break;
            case Transition::TransitionState::Closing:
                FireAll(owner->onClosing);
                break;
            case Transition::TransitionState::Opening:
                FireAll(owner->onOpening);
                break;
            // The remaining states, such as PreClosing, Loaded and Open, fire nothing here.
            default:
                break;
            }
        });
}

void OnTransition::OnDestroy() {
    if (_run->subscription == 0) {
        return;
    }
    // Not Instance(): a transition is not to be made while this one goes.
    auto* transition = dynamic_cast<Transition*>(ManagedEnvironment::Instance().Get(typeid(Transition)));
    if (transition != nullptr) {
        transition->transitionEvent.Unsubscribe(_run->subscription);
    }
    _run->subscription = 0;
}

void RegisterOnTransitionTypes() {
    platform::RegisterClass<OnTransition, platform::Behaviour>("Tamboro.Tools.OnTransition")
        .Field("onClosing", &OnTransition::onClosing)
        .Field("onLoading", &OnTransition::onLoading)
        .Field("onOpening", &OnTransition::onOpening);
}

} // namespace Tamboro::Tools
