#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

void RegisterDeleteSaveTypes();
void RegisterDeleteSaveCallerTypes();
void RegisterEnable_Object_SavesTypes();
void RegisterActionAfterDelayTypes();
void RegisterVibrateTypes();

} // namespace Tamboro::Tools

namespace Tamboro::Utils {

void RegisterLineTypes();
void RegisterLineFollowerTypes();
void RegisterLineNodeTypes();

} // namespace Tamboro::Utils

namespace Tamboro::ZibboGloomfen {

void RegisterAnimationEventTypes();
void RegisterCinematicTriggerTypes();
void RegisterGameGUIDTypes();
void RegisterGameStatesDataTypes();
void RegisterGhostsDataTypes();
void RegisterGameInteractablePrefabTypes();
void RegisterMainStatesTypes();
void RegisterOnTouchTypes();
void RegisterPlayOnStartTypes();
void RegisterGameScriptableOverrideBaseTypes();
void RegisterStateAbleTypes();
void RegisterTriggerDataTypes();
void RegisterTriggerInteractionTypes();
void RegisterTriggerSelectionTypes();
void RegisterRandomStartMusicTypes();
void RegisterVolumeManagerTypes();
void RegisterVolumeSliderTypes();
void RegisterCameraMannedTypes();
void RegisterDelimitorTypes();
void RegisterFollowTargetTypes();
void RegisterLockTransformTypes();
void RegisterSceneryBoundsTypes();
void RegisterButtonStoryStatusTypes();
void RegisterEndGameNotifierTypes();
void RegisterFailAbleTypes();
void RegisterGhostTypes();
void RegisterHomeButtonTypes();
void RegisterIdleHintTypes();
void RegisterLevelDataTypes();
void RegisterLevelManagerTypes();
void RegisterLoadLevelTypes();
void RegisterMenuLaunchGameTypes();
void RegisterObjectGhostTypes();
void RegisterPairProgressTypes();
void RegisterWinAbleTypes();
void RegisterZibboSelectionTypes();
void RegisterEActStatusTypes();
void RegisterSaveManagerTypes();
void RegisterSaveNoticeTypes();
void RegisterAlphaCheckTypes();
void RegisterWavySpriteTypes();

} // namespace Tamboro::ZibboGloomfen
