/*
 * Starts a separate timer routine on this component for each Action call and registers the class
 * by name.
 */
#include "game/visual/ActionAfterDelay.h"

#include "core/GameActions.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void ActionAfterDelay::Action() {
    // The callback captures the component, so it invokes the event list as it stands when the
    // timer fires.
    StartRoutine(GameActions::Timer(delay, [this] { ActionToDoAfterDelay.Invoke(); }));
}

void RegisterActionAfterDelayTypes() {
    platform::RegisterClass<ActionAfterDelay, platform::Behaviour>("Tamboro.Tools.ActionAfterDelay")
        .Field("delay", &ActionAfterDelay::delay)
        .Field("ActionToDoAfterDelay", &ActionAfterDelay::ActionToDoAfterDelay)
        .Operation("Action", &ActionAfterDelay::Action);
}

} // namespace Tamboro::Tools
