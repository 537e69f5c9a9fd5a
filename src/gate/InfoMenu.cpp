/*
 * Puts the parental gate in front of the information panel: a click reaches Display, which asks
 * the gate and shows the panel from its callback. Without a gate the panel stays closed.
 */
#include "gate/InfoMenu.h"

#include "gate/ParentalCheckManager.h"
#include "gate/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void InfoMenu::Display() {
    ParentalCheckManager* gate = ParentalCheckManager::Instance();
    if (gate == nullptr) {
        return;
    }
    const platform::Ref<InfoMenu> self(this);
    gate->NewControl([self](bool pass) {
        if (self && pass) {
            // Names the base version, since the override would ask the gate again.
            self->PopUpBase::Display();
        }
    });
}

void InfoCaller::Awake() {
    if (auto* button = GetComponent<platform::Button>()) {
        // The menu is looked up at each click, so it may appear after the button.
        button->onClick.AddListener([] {
            if (InfoMenu* menu = InfoMenu::Instance()) {
                menu->Display();
            }
        });
    }
}

void RegisterInfoMenuTypes() {
    platform::RegisterClass<InfoMenu, PopUpBase>("Tamboro.Tools.InfoMenu");
    platform::RegisterClass<InfoCaller, platform::Behaviour>("Tamboro.Tools.InfoCaller");
}

} // namespace Tamboro::Tools
