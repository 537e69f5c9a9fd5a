#pragma once

#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

class TriggerInteraction;

/// The interactions a selection fires: its own list, or the registry's live list of a template.
using InteractionList = std::vector<platform::Ref<TriggerInteraction>>;

/// One conditional entry of an event list: fires trigger types on an interaction, or on every live
/// copy of an interaction template, now, after a delay, after a random delay or by chance.
struct TriggerSelection {
    enum class Conditions { Default = 0, Timed = 1, RangeTimed = 2, Percentage = 3 };

    Conditions typeCondition = Conditions::Default;
    /// Timed: the delay; RangeTimed: the lower bound of the delay; Percentage: the probability.
    float min = 0.0f;
    /// RangeTimed: the upper bound of the delay.
    float max = 0.0f;
    /// The interaction to fire; for a global selection, the template whose live copies fire.
    platform::Ref<TriggerInteraction> from;
    bool useGlobal = false;
    /// The trigger type ids to fire, in order.
    std::vector<std::string> triggerSelected;

    TriggerInteraction* From() const { return from.get(); }
    /// Resolved on the first firing that finds `from`, null until then. A copy resolves its own:
    /// the original's points at the original's targets.
    const std::shared_ptr<InteractionList>& selection() const { return _run->selection; }

    /// Fires every id of `triggerSelected`, in order, on every selected interaction, in order;
    /// with no delay the whole chain of each id runs before the next id starts.
    void FireEvents();

private:
    struct Resolved {
        std::shared_ptr<InteractionList> selection;
    };

    void ResolveSelection();
    void FireAll(float delay);

    platform::RunState<Resolved> _run;
};

/// Fires every record of an event list, in order. By index: a fired chain may reach back into the
/// list's owner.
void FireAll(std::vector<TriggerSelection>& selections);

} // namespace Tamboro::ZibboGloomfen
