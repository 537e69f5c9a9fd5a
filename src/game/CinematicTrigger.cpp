/*
 * Fires the onAwake list either once from Start or on each matching event of the scene transition.
 * In the second case Start subscribes and keeps the subscription number in the run state, and
 * OnDestroy uses that number to unsubscribe. LaunchCinematic can also be called by name, as a
 * registered operation, whatever the launch type.
 */
#include "game/CinematicTrigger.h"

#include "core/ManagedEnvironment.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void CinematicTrigger::LaunchCinematic() {
    FireAll(onAwake);
}

void CinematicTrigger::Start() {
    // Read only here, so changing typeLaunch after Start has no effect.
    switch (typeLaunch) {
    case LaunchType::Awake:
        LaunchCinematic();
        break;
    case LaunchType::Transition:
        if (Tools::Transition* transition = Tools::Transition::Instance()) {
            // The handler holds a Ref instead of a bare this, so it can tell when the trigger is
            // gone. It compares against stateTransition at each event, so a later change of that
            // field takes effect.
            _run->subscription = transition->transitionEvent.Subscribe(
                [self = platform::Ref<CinematicTrigger>(this)](Tools::Transition&,
                                                               const Tools::TransitionEvent& event) {
                    CinematicTrigger* trigger = self.get();
                    if (trigger != nullptr && event.state == trigger->stateTransition) {
                        trigger->LaunchCinematic();
                    }
                });
        }
        break;
    default:
        break;
    }
}

void CinematicTrigger::OnDestroy() {
    // 0 means not subscribed: the launch type was Awake, or Start found no transition.
    if (_run->subscription == 0) {
        return;
    }
    // Looked up in the registry directly, as the transition may already be gone at this point; the
    // cast then gives null and only the stored number is reset.
    if (auto* transition = dynamic_cast<Tools::Transition*>(
            Tools::ManagedEnvironment::Instance().Get(typeid(Tools::Transition)))) {
        transition->transitionEvent.Unsubscribe(_run->subscription);
    }
    // Makes a second call return at the check above.
    _run->subscription = 0;
}

void RegisterCinematicTriggerTypes() {
    platform::RegisterEnum<CinematicTrigger::LaunchType>(
        "Tamboro.ZibboGloomfen.CinematicTrigger.LaunchType",
        {{"Awake", CinematicTrigger::LaunchType::Awake},
         {"Transition", CinematicTrigger::LaunchType::Transition}});
    platform::RegisterClass<CinematicTrigger, platform::Behaviour>("Tamboro.ZibboGloomfen.CinematicTrigger")
        .Field("typeLaunch", &CinematicTrigger::typeLaunch)
        .Field("stateTransition", &CinematicTrigger::stateTransition)
        .Field("onAwake", &CinematicTrigger::onAwake)
        .Operation("LaunchCinematic", &CinematicTrigger::LaunchCinematic);
}

} // namespace Tamboro::ZibboGloomfen
