#include "ui/RegisterTypes.h"

#include "geometry/RegisterTypes.h"
#include "ui/TypeRegistrations.h"

namespace gloomfen::ui {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    geometry::RegisterTypes();
    Tamboro::Tools::RegisterCinematicEventTypes();
    Tamboro::Tools::RegisterDialogBoxCallerTypes();
    Tamboro::Tools::RegisterDialogBoxEventDataTypes();
    Tamboro::Tools::RegisterDialogBoxTemplateTypes();
    Tamboro::Tools::RegisterDialogBoxTypes();
    Tamboro::Tools::RegisterDialogElementTypes();
    Tamboro::Tools::RegisterEventDataCallerTypes();
    Tamboro::Tools::RegisterFocusTrapTypes();
    Tamboro::Tools::RegisterImageSwapTypes();
    Tamboro::Tools::RegisterLabelFitTypes();
    Tamboro::Tools::RegisterLayoutExpanderTypes();
    Tamboro::Tools::RegisterLoadSceneTypes();
    Tamboro::Tools::RegisterLogoItemTypes();
    Tamboro::Tools::RegisterOnTransitionTypes();
    Tamboro::Tools::RegisterPooledDialogBoxTypes();
    Tamboro::Tools::RegisterPopUpBaseTypes();
    Tamboro::Tools::RegisterPopUpMotionTypes();
    Tamboro::Tools::RegisterSettingsMenuTypes();
    Tamboro::Tools::RegisterTextReplacerBaseTypes();
    Tamboro::Tools::RegisterTextReplacerTypes();
    Tamboro::Tools::RegisterTextReplacer_InteractionTypes();
    Tamboro::Tools::RegisterTextReplacer_StoreTypes();
    Tamboro::Tools::RegisterTextReplacer_VersionTypes();
    Tamboro::Tools::RegisterTransitionTypes();
    Tamboro::Tools::RegisterTranslationAssetTypes();
    Tamboro::Tools::RegisterTranslationCategoryTypes();
    Tamboro::Tools::RegisterTranslationDataTypes();
    Tamboro::Tools::RegisterTranslationEntryTypes();
    Tamboro::Tools::RegisterTranslationTypes();
    Tamboro::Tools::RegisterUISizerTypes();
    Tamboro::Tools::RegisterVerticalLayoutExpandTypes();
    Tamboro::ZibboPub::RegisterReturnHomeTypes();
}

} // namespace gloomfen::ui
