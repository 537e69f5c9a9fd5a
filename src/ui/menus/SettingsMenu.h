#pragma once

#include "platform/device/SystemLanguage.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"
#include "ui/dialogs/PopUpBase.h"

namespace Tamboro::Tools {

/// The settings panel: the music and sound sliders and the choice of language.
class SettingsMenu : public PopUpBase {
public:
    SettingsMenu() = default;
    SettingsMenu(const SettingsMenu& other) = default;

    static SettingsMenu* Instance() { return GetInstance<SettingsMenu>(); }
};

/// The settings button: a click shows the settings panel, which is made as the button starts so
/// the first tap shows it at once.
class SettingsCaller : public platform::Behaviour {
public:
    void Awake() override;
    void Start() override { SettingsMenu::Instance(); }
};

/// A language of the settings panel, shown by its own name: a click makes it the game's
/// language. The chosen one wears the lantern-yellow plate.
class LanguageButton : public platform::Behaviour {
public:
    platform::SystemLanguage language = platform::SystemLanguage::English;
    platform::Ref<platform::SceneObject> chosenPlate;
    platform::Ref<platform::Text> label;
    platform::Color labelColor{1.0f, 0.953f, 0.769f, 1.0f};
    platform::Color chosenLabelColor{0.204f, 0.224f, 0.494f, 1.0f};

    LanguageButton() = default;
    LanguageButton(const LanguageButton& other) = default;

    void Awake() override;
    void OnEnable() override { ShowChosen(); }
    /// Makes this button's language the game's and marks every language button again.
    void Choose();
    /// Marks the button when its language is the one the labels show.
    void ShowChosen();
};

} // namespace Tamboro::Tools
