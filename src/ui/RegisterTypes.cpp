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
    Tamboro::Tools::RegisterDialogBoxTypes();
    Tamboro::Tools::RegisterDialogBoxCallerTypes();
    Tamboro::Tools::RegisterDialogBoxEventDataTypes();
    Tamboro::Tools::RegisterDialogBoxTemplateTypes();
    Tamboro::Tools::RegisterDialogElementTypes();
    Tamboro::Tools::RegisterEventDataCallerTypes();
    Tamboro::Tools::RegisterPooledDialogBoxTypes();
    Tamboro::Tools::RegisterPopUpBaseTypes();
    Tamboro::Tools::RegisterPopUpMotionTypes();
    Tamboro::Tools::RegisterSettingsMenuTypes();
    Tamboro::Tools::RegisterLoadSceneTypes();
    Tamboro::Tools::RegisterOnTransitionTypes();
    Tamboro::Tools::RegisterTransitionTypes();
    Tamboro::Tools::RegisterImageSwapTypes();
    Tamboro::Tools::RegisterTextReplacerTypes();
    Tamboro::Tools::RegisterTextReplacerBaseTypes();
    Tamboro::Tools::RegisterTextReplacer_InteractionTypes();
    Tamboro::Tools::RegisterTextReplacer_StoreTypes();
    Tamboro::Tools::RegisterTextReplacer_VersionTypes();
    Tamboro::Tools::RegisterTranslationTypes();
    Tamboro::Tools::RegisterTranslationAssetTypes();
    Tamboro::Tools::RegisterTranslationCategoryTypes();
    Tamboro::Tools::RegisterTranslationDataTypes();
    Tamboro::Tools::RegisterTranslationEntryTypes();
    Tamboro::ZibboPub::RegisterReturnHomeTypes();
}

} // namespace gloomfen::ui
