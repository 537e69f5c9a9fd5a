#pragma once

#include "core/GUIDSelect.h"
#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// A button that fires the triggers of a selector data element of the default table.
class EventDataCaller : public platform::Behaviour {
public:
    GUIDSelectOverride toCallOnRestore;

    EventDataCaller() = default;
    EventDataCaller(const EventDataCaller& other) = default;

    void Awake() override;
    void OnClick();
};

} // namespace Tamboro::Tools
