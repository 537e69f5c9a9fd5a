/*
 * Declares the entry points through which types become known to the class registry by name. A
 * function here takes nothing and returns nothing: its effect is the entries it leaves in the
 * registry, as RegisterVolumeManagerTypes does for an enumeration and for a class with its fields
 * and operations. A declaration alone registers nothing; the function also needs its definition
 * and a call.
 */
#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

// The definition must sit in this same namespace: defined in another one it would be a different
// function, and the call to this one would fail to link.
void RegisterActionAfterDelayTypes();
void RegisterDeleteSaveCallerTypes();
void RegisterDeleteSaveTypes();
void RegisterEnable_Object_SavesTypes();
void RegisterVibrateTypes();

} // namespace Tamboro::Tools

namespace Tamboro::Utils {

void RegisterLineFollowerTypes();
void RegisterLineNodeTypes();
void RegisterLineTypes();

} // namespace Tamboro::Utils

namespace Tamboro::ZibboGloomfen {

void RegisterAlphaCheckTypes();
void RegisterAnimationEventTypes();
void RegisterBonusLevelsTypes();
void RegisterButtonStoryStatusTypes();
void RegisterCameraMannedTypes();
void RegisterCinematicTriggerTypes();
void RegisterDelimitorTypes();
void RegisterEActStatusTypes();
void RegisterEndGameNotifierTypes();
void RegisterFailAbleTypes();
void RegisterFitWidthTypes();
void RegisterFollowTargetTypes();
void RegisterGameGUIDTypes();
void RegisterGameInteractablePrefabTypes();
void RegisterGameScriptableOverrideBaseTypes();
void RegisterGameStatesDataTypes();
void RegisterGhostTypes();
void RegisterGhostsDataTypes();
void RegisterHomeButtonTypes();
void RegisterIdleHintTypes();
void RegisterKeyboardPlayTypes();
void RegisterLevelDataTypes();
void RegisterLevelManagerTypes();
void RegisterLoadLevelTypes();
void RegisterLockTransformTypes();
void RegisterMainStatesTypes();
void RegisterMenuLaunchGameTypes();
void RegisterObjectGhostTypes();
void RegisterOnTouchTypes();
void RegisterPairProgressTypes();
void RegisterPlayOnStartTypes();
void RegisterRandomStartMusicTypes();
void RegisterSaveManagerTypes();
void RegisterSaveNoticeTypes();
void RegisterSceneryBoundsTypes();
void RegisterScreenModesTypes();
void RegisterStateAbleTypes();
void RegisterTapDemoTypes();
void RegisterTextBackingTypes();
void RegisterTextFitTypes();
void RegisterTriggerDataTypes();
void RegisterTriggerInteractionTypes();
// Registers two types, the Conditions enumeration and the TriggerSelection record that has a field
// of it.
void RegisterTriggerSelectionTypes();
void RegisterVolumeManagerTypes();
void RegisterVolumeSliderTypes();
void RegisterWavySpriteTypes();
void RegisterWinAbleTypes();
void RegisterZibboSelectionTypes();

} // namespace Tamboro::ZibboGloomfen
