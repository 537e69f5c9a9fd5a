#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

void RegisterDialogBoxTypes();
void RegisterDialogBoxCallerTypes();
void RegisterDialogBoxEventDataTypes();
void RegisterDialogBoxTemplateTypes();
void RegisterDialogElementTypes();
void RegisterEventDataCallerTypes();
void RegisterPooledDialogBoxTypes();
void RegisterPopUpBaseTypes();
void RegisterPopUpMotionTypes();
void RegisterSettingsMenuTypes();
void RegisterLoadSceneTypes();
void RegisterOnTransitionTypes();
void RegisterTransitionTypes();
void RegisterImageSwapTypes();
void RegisterTextReplacerTypes();
void RegisterTextReplacerBaseTypes();
void RegisterTextReplacer_InteractionTypes();
void RegisterTextReplacer_StoreTypes();
void RegisterTextReplacer_VersionTypes();
void RegisterTranslationTypes();
void RegisterTranslationAssetTypes();
void RegisterTranslationCategoryTypes();
void RegisterTranslationDataTypes();
void RegisterTranslationEntryTypes();

} // namespace Tamboro::Tools

namespace Tamboro::ZibboPub {

void RegisterReturnHomeTypes();

} // namespace Tamboro::ZibboPub
