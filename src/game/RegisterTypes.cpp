#include "game/RegisterTypes.h"

#include "game/TypeRegistrations.h"
#include "gate/RegisterTypes.h"

namespace gloomfen::game {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    gate::RegisterTypes();
    Tamboro::Tools::RegisterDeleteSaveTypes();
    Tamboro::Tools::RegisterDeleteSaveCallerTypes();
    Tamboro::Tools::RegisterEnable_Object_SavesTypes();
    Tamboro::Tools::RegisterActionAfterDelayTypes();
    Tamboro::Tools::RegisterVibrateTypes();
    Tamboro::Utils::RegisterLineTypes();
    Tamboro::Utils::RegisterLineFollowerTypes();
    Tamboro::Utils::RegisterLineNodeTypes();
    Tamboro::ZibboGloomfen::RegisterAnimationEventTypes();
    Tamboro::ZibboGloomfen::RegisterCinematicTriggerTypes();
    Tamboro::ZibboGloomfen::RegisterGameGUIDTypes();
    Tamboro::ZibboGloomfen::RegisterGameStatesDataTypes();
    Tamboro::ZibboGloomfen::RegisterGhostsDataTypes();
    Tamboro::ZibboGloomfen::RegisterGameInteractablePrefabTypes();
    Tamboro::ZibboGloomfen::RegisterMainStatesTypes();
    Tamboro::ZibboGloomfen::RegisterOnTouchTypes();
    Tamboro::ZibboGloomfen::RegisterPlayOnStartTypes();
    Tamboro::ZibboGloomfen::RegisterGameScriptableOverrideBaseTypes();
    Tamboro::ZibboGloomfen::RegisterStateAbleTypes();
    Tamboro::ZibboGloomfen::RegisterTriggerDataTypes();
    Tamboro::ZibboGloomfen::RegisterTriggerInteractionTypes();
    Tamboro::ZibboGloomfen::RegisterTriggerSelectionTypes();
    Tamboro::ZibboGloomfen::RegisterRandomStartMusicTypes();
    Tamboro::ZibboGloomfen::RegisterVolumeManagerTypes();
    Tamboro::ZibboGloomfen::RegisterVolumeSliderTypes();
    Tamboro::ZibboGloomfen::RegisterCameraMannedTypes();
    Tamboro::ZibboGloomfen::RegisterDelimitorTypes();
    Tamboro::ZibboGloomfen::RegisterFollowTargetTypes();
    Tamboro::ZibboGloomfen::RegisterLockTransformTypes();
    Tamboro::ZibboGloomfen::RegisterSceneryBoundsTypes();
    Tamboro::ZibboGloomfen::RegisterButtonStoryStatusTypes();
    Tamboro::ZibboGloomfen::RegisterEndGameNotifierTypes();
    Tamboro::ZibboGloomfen::RegisterFailAbleTypes();
    Tamboro::ZibboGloomfen::RegisterGhostTypes();
    Tamboro::ZibboGloomfen::RegisterHomeButtonTypes();
    Tamboro::ZibboGloomfen::RegisterIdleHintTypes();
    Tamboro::ZibboGloomfen::RegisterLevelDataTypes();
    Tamboro::ZibboGloomfen::RegisterLevelManagerTypes();
    Tamboro::ZibboGloomfen::RegisterLoadLevelTypes();
    Tamboro::ZibboGloomfen::RegisterMenuLaunchGameTypes();
    Tamboro::ZibboGloomfen::RegisterObjectGhostTypes();
    Tamboro::ZibboGloomfen::RegisterPairProgressTypes();
    Tamboro::ZibboGloomfen::RegisterWinAbleTypes();
    Tamboro::ZibboGloomfen::RegisterZibboSelectionTypes();
    Tamboro::ZibboGloomfen::RegisterEActStatusTypes();
    Tamboro::ZibboGloomfen::RegisterSaveManagerTypes();
    Tamboro::ZibboGloomfen::RegisterSaveNoticeTypes();
    Tamboro::ZibboGloomfen::RegisterAlphaCheckTypes();
    Tamboro::ZibboGloomfen::RegisterWavySpriteTypes();
}

} // namespace gloomfen::game
