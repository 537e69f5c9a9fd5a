/*
 * Connects a button to stored triggers: on waking it subscribes to the Button of its own object,
 * and a click looks up the data element by toCallOnRestore's value and fires it.
 */
#include "ui/dialogs/EventDataCaller.h"

#include "platform/object/Ref.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "ui/TypeRegistrations.h"
#include "ui/dialogs/DialogBoxEventData.h"

namespace Tamboro::Tools {

void EventDataCaller::Awake() {
    if (auto* button = GetComponent<platform::Button>()) {
        // The listener holds a Ref, not a bare pointer, so a click after this component is freed
        // does nothing.
        const platform::Ref<EventDataCaller> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->OnClick();
            }
        });
    }
}

void EventDataCaller::OnClick() {
    // The cast also gives null for an element of another type, so such a click passes silently.
    if (auto selectors = std::dynamic_pointer_cast<DialogBox_SelectorData>(
            DialogBoxEventData::Find(toCallOnRestore.value))) {
        selectors->FireAll();
    }
}

void RegisterEventDataCallerTypes() {
    platform::RegisterClass<EventDataCaller, platform::Behaviour>("Tamboro.Tools.EventDataCaller")
        .Field("toCallOnRestore", &EventDataCaller::toCallOnRestore)
        .Operation("OnClick", &EventDataCaller::OnClick);
}

} // namespace Tamboro::Tools
