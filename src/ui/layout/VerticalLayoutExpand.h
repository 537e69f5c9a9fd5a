#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "platform/ui/LayoutGroup.h"

namespace Tamboro::Tools {

/// Makes a column container as high as all its children (active or not), its spacing and its
/// padding, again whenever the number of children changes while it is enabled.
class VerticalLayoutExpand : public platform::Behaviour {
public:
    platform::Ref<platform::VerticalLayoutGroup> layout;
    int count = -1;
    float size = 0.0f;
    bool started = false;
    bool abort = false;

    VerticalLayoutExpand() = default;
    VerticalLayoutExpand(const VerticalLayoutExpand& other) = default;

    void OnEnable() override;
    void OnDisable() override;
    void Resize();

private:
    platform::Routine Watch();

    platform::RunState<platform::RoutineHandle> _watch;
};

} // namespace Tamboro::Tools
