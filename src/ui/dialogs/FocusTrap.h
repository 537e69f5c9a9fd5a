#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/NavigationScope.h"

namespace Tamboro::Tools {

/// Keeps the arrows and Enter on its object's controls while it is shown (a panel over the
/// menu), `firstSelected` selected as it shows; what was selected before is selected again when
/// it hides.
class FocusTrap : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> firstSelected;

    FocusTrap() = default;
    FocusTrap(const FocusTrap& other) = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Run {
        platform::NavigationScope scope;
    };

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Tools
