#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "platform/ui/LayoutGroup.h"

namespace Tamboro::Tools {

/// Makes a row or column container as long as its children, spacing and padding along its axis,
/// each time it is enabled; with `autoUpdate` it follows the number of its children.
class LayoutExpander : public platform::Behaviour {
public:
    /// The size of one child along the axis when the group sizes its children.
    float itemSize = 0.0f;
    bool autoUpdate = false;
    platform::Ref<platform::HorizontalOrVerticalLayoutGroup> layout;
    bool vertical = false;
    bool fixedSize = false;
    int count = 0;
    bool started = false;
    bool abort = false;

    LayoutExpander() = default;
    LayoutExpander(const LayoutExpander& other) = default;

    void OnEnable() override;
    void OnDisable() override;
    void SetRectSize();

private:
    platform::Routine Watch();

    platform::RunState<platform::RoutineHandle> _watch;
};

} // namespace Tamboro::Tools
