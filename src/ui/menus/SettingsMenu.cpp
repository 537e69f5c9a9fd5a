/*
 * Connects the settings button and the language buttons to what they change. A click on the
 * settings button displays the single settings panel. A click on a language button stores the
 * choice, then has the language buttons found in the scene compare themselves with the translation
 * table's active language, so the marks follow the table and not the click.
 */
#include "ui/menus/SettingsMenu.h"

#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "ui/TypeRegistrations.h"
#include "ui/translation/LanguageChoice.h"
#include "ui/translation/Translation.h"

namespace Tamboro::Tools {

void SettingsCaller::Awake() {
    if (auto* button = GetComponent<platform::Button>()) {
        button->onClick.AddListener([] {
            if (SettingsMenu* menu = SettingsMenu::Instance()) {
                menu->Display();
            }
        });
    }
}

void LanguageButton::Awake() {
    if (auto* button = GetComponent<platform::Button>()) {
        // The listener holds a Ref and tests it, because the click event may still hold the
        // listener after this component is gone.
        const platform::Ref<LanguageButton> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->Choose();
            }
        });
    }
}

void LanguageButton::Choose() {
    LanguageChoice::Choose(language);
    // The button chosen before is not remembered anywhere, so the buttons found are refreshed
    // together; that is how the old one loses its plate.
    for (LanguageButton* other : platform::FindObjectsOfType<LanguageButton>()) {
        other->ShowChosen();
    }
}

void LanguageButton::ShowChosen() {
    TranslationAsset* table = Translation::LoadPackagedTable();
    // Without a table no language counts as chosen, and the button takes its plain look.
    const bool chosen = table != nullptr && table->GetActiveLang() == language;
    if (platform::SceneObject* plate = chosenPlate.get()) {
        plate->SetActive(chosen);
    }
    if (platform::Text* text = label.get()) {
        text->color = chosen ? chosenLabelColor : labelColor;
        platform::Graphic::MarkChanged();
    }
}

void RegisterSettingsMenuTypes() {
    platform::RegisterClass<SettingsMenu, PopUpBase>("Tamboro.Tools.SettingsMenu");
    platform::RegisterClass<SettingsCaller, platform::Behaviour>("Tamboro.Tools.SettingsCaller");
    platform::RegisterClass<LanguageButton, platform::Behaviour>("Tamboro.Tools.LanguageButton")
        .Field("language", &LanguageButton::language)
        .Field("chosenPlate", &LanguageButton::chosenPlate)
        .Field("label", &LanguageButton::label)
        .Field("labelColor", &LanguageButton::labelColor)
        .Field("chosenLabelColor", &LanguageButton::chosenLabelColor)
        .Operation("Choose", &LanguageButton::Choose);
}

} // namespace Tamboro::Tools
