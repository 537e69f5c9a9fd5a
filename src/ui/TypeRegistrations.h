#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

void RegisterCinematicEventTypes();
void RegisterDialogBoxCallerTypes();
void RegisterDialogBoxEventDataTypes();
void RegisterDialogBoxTemplateTypes();
void RegisterDialogBoxTypes();
void RegisterDialogElementTypes();
void RegisterEventDataCallerTypes();
void RegisterFocusTrapTypes();
void RegisterImageSwapTypes();
void RegisterLabelFitTypes();
void RegisterLayoutExpanderTypes();
void RegisterLoadSceneTypes();
void RegisterLogoItemTypes();
void RegisterOnTransitionTypes();
void RegisterPooledDialogBoxTypes();
void RegisterPopUpBaseTypes();
void RegisterPopUpMotionTypes();
void RegisterSettingsMenuTypes();
void RegisterTextReplacerBaseTypes();
void RegisterTextReplacerTypes();
void RegisterTextReplacer_InteractionTypes();
void RegisterTextReplacer_StoreTypes();
void RegisterTextReplacer_VersionTypes();
void RegisterTransitionTypes();
void RegisterTranslationAssetTypes();
void RegisterTranslationCategoryTypes();
void RegisterTranslationDataTypes();
void RegisterTranslationEntryTypes();
void RegisterTranslationTypes();
void RegisterUISizerTypes();
void RegisterVerticalLayoutExpandTypes();

} // namespace Tamboro::Tools

namespace Tamboro::ZibboPub {

void RegisterReturnHomeTypes();

} // namespace Tamboro::ZibboPub
