/*
 * Puts a parental check between the information button and the panel: a click reaches the menu's
 * Display, and the panel is shown from the check's callback.
 */
#include "ui/menus/InfoMenu.h"

#include "gate/ParentalCheckManager.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void InfoMenu::Display() {
    ParentalCheckManager* gate = ParentalCheckManager::Instance();
    if (gate == nullptr) {
        return;
    }
    // The answer may come after this menu is gone, so the callback keeps a Ref and tests it.
    const platform::Ref<InfoMenu> self(this);
    gate->NewControl([self](bool pass) {
        if (self && pass) {
            // Qualified to bypass virtual dispatch; a plain Display() would ask the gate again.
            self->PopUpBase::Display();
        }
    });
}

void InfoCaller::Awake() {
    if (auto* button = GetComponent<platform::Button>()) {
        button->onClick.AddListener([] {
            if (InfoMenu* menu = InfoMenu::Instance()) {
                menu->Display();
            }
        });
    }
}

namespace {
const auto registration = platform::RegisterClass<InfoMenu, PopUpBase>("Tamboro.Tools.InfoMenu");
const auto callerRegistration =
    platform::RegisterClass<InfoCaller, platform::Behaviour>("Tamboro.Tools.InfoCaller");
} // namespace

} // namespace Tamboro::Tools
