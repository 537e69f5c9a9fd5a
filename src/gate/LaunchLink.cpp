/*
 * Leads a click, a dialog's click or RequestOpen through the same OnClick, which asks the parental
 * gate when required and opens the address from ControlResult.
 */
#include "gate/LaunchLink.h"

#include "gate/ParentalCheckManager.h"
#include "gate/TypeRegistrations.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "ui/dialogs/DialogBoxEventData.h"

namespace Tamboro::Tools {

void LaunchLink::Awake() {
    auto* button = GetComponent<platform::Button>();
    if (button == nullptr) {
        platform::Log::Error("No Button Component to launch.");
        return;
    }
    // The listener and the gate's callback both hold a reference they test before use, as either
    // may run after this component is gone.
    const platform::Ref<LaunchLink> self(this);
    button->onClick.AddListener([self] {
        if (self) {
            self->OnClick();
        }
    });
}

void LaunchLink::OnClick() {
    if (!useParentalControl) {
        ControlResult(true);
        return;
    }
    // With no gate present nothing opens: a missing gate counts as a refusal.
    if (ParentalCheckManager* gate = ParentalCheckManager::Instance()) {
        const platform::Ref<LaunchLink> self(this);
        gate->NewControl([self](bool pass) {
            if (self) {
                self->ControlResult(pass);
            }
        });
    }
}

void LaunchLink::ControlResult(bool pass) {
    if (pass) {
        platform::UrlOpener::OpenURL(link);
    }
}

// Data of another type, or none, leaves the scene's address in place.
void LaunchLink::OnInit(const std::shared_ptr<DialogBox_DataElement>& datas) {
    if (auto text = std::dynamic_pointer_cast<DialogBox_StringData>(datas)) {
        link = text->text;
    }
}

// The data is ignored here because OnInit has already taken the address from it.
void LaunchLink::OnClick(const std::shared_ptr<DialogBox_DataElement>&) {
    OnClick();
}

void RegisterLaunchLinkTypes() {
    platform::RegisterClass<LaunchLink, platform::Behaviour>("Tamboro.Tools.LaunchLink")
        .Field("link", &LaunchLink::link)
        .Field("useParentalControl", &LaunchLink::useParentalControl)
        .Operation("OnClick", static_cast<void (LaunchLink::*)()>(&LaunchLink::OnClick));
}

} // namespace Tamboro::Tools
