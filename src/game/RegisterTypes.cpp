/*
 * Runs the registration functions of the promo part and of the game's own types, once per process.
 * Each function describes its classes, enums or records to the platform's class registry, which is
 * how their fields and operations become known by name. A type with a registration function of its
 * own needs a call here as well.
 */
#include "game/RegisterTypes.h"

#include "game/TypeRegistrations.h"
#include "promo/RegisterTypes.h"

namespace gloomfen::game {

void RegisterTypes() {
    // The flag is never reset, so a second call does nothing. It is a plain bool without a lock,
    // so calls must not overlap on different threads.
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the calls, so a registration that led back here would return at once instead of
    // starting the list again.
    registered = true;
    promo::RegisterTypes();
    // From here on the calls are sorted by namespace and then by function name, not by dependency.
    // Keeping to that order makes a missing or doubled entry easy to spot.
    Tamboro::Tools::RegisterActionAfterDelayTypes();
    Tamboro::Tools::RegisterDeleteSaveCallerTypes();
    Tamboro::Tools::RegisterDeleteSaveTypes();
    Tamboro::Tools::RegisterEnable_Object_SavesTypes();
    Tamboro::Tools::RegisterVibrateTypes();
    Tamboro::Utils::RegisterLineFollowerTypes();
    Tamboro::Utils::RegisterLineNodeTypes();
    Tamboro::Utils::RegisterLineTypes();
    Tamboro::ZibboGloomfen::RegisterAlphaCheckTypes();
    Tamboro::ZibboGloomfen::RegisterAnimationEventTypes();
    Tamboro::ZibboGloomfen::RegisterBonusLevelsTypes();
    Tamboro::ZibboGloomfen::RegisterButtonStoryStatusTypes();
    Tamboro::ZibboGloomfen::RegisterCameraMannedTypes();
    Tamboro::ZibboGloomfen::RegisterCinematicTriggerTypes();
    Tamboro::ZibboGloomfen::RegisterDelimitorTypes();
    Tamboro::ZibboGloomfen::RegisterEActStatusTypes();
    Tamboro::ZibboGloomfen::RegisterEndGameNotifierTypes();
    Tamboro::ZibboGloomfen::RegisterFailAbleTypes();
    Tamboro::ZibboGloomfen::RegisterFitWidthTypes();
    Tamboro::ZibboGloomfen::RegisterFollowTargetTypes();
    Tamboro::ZibboGloomfen::RegisterGameGUIDTypes();
    Tamboro::ZibboGloomfen::RegisterGameInteractablePrefabTypes();
    Tamboro::ZibboGloomfen::RegisterGameScriptableOverrideBaseTypes();
    Tamboro::ZibboGloomfen::RegisterGameStatesDataTypes();
    Tamboro::ZibboGloomfen::RegisterGhostTypes();
    Tamboro::ZibboGloomfen::RegisterGhostsDataTypes();
    Tamboro::ZibboGloomfen::RegisterHomeButtonTypes();
    Tamboro::ZibboGloomfen::RegisterIdleHintTypes();
    Tamboro::ZibboGloomfen::RegisterKeyboardPlayTypes();
    Tamboro::ZibboGloomfen::RegisterLevelDataTypes();
    Tamboro::ZibboGloomfen::RegisterLevelManagerTypes();
    Tamboro::ZibboGloomfen::RegisterLoadLevelTypes();
    Tamboro::ZibboGloomfen::RegisterLockTransformTypes();
    Tamboro::ZibboGloomfen::RegisterMainStatesTypes();
    Tamboro::ZibboGloomfen::RegisterMenuLaunchGameTypes();
    Tamboro::ZibboGloomfen::RegisterObjectGhostTypes();
    // OnTouch is registered before its base class StateAble, so a base is not guaranteed to be
    // registered ahead of the classes built on it.
    Tamboro::ZibboGloomfen::RegisterOnTouchTypes();
    Tamboro::ZibboGloomfen::RegisterPairProgressTypes();
    Tamboro::ZibboGloomfen::RegisterPlayOnStartTypes();
    Tamboro::ZibboGloomfen::RegisterRandomStartMusicTypes();
    Tamboro::ZibboGloomfen::RegisterSaveManagerTypes();
    Tamboro::ZibboGloomfen::RegisterSaveNoticeTypes();
    Tamboro::ZibboGloomfen::RegisterSceneryBoundsTypes();
    Tamboro::ZibboGloomfen::RegisterScreenModesTypes();
    Tamboro::ZibboGloomfen::RegisterStateAbleTypes();
    Tamboro::ZibboGloomfen::RegisterTapDemoTypes();
    Tamboro::ZibboGloomfen::RegisterTextBackingTypes();
    Tamboro::ZibboGloomfen::RegisterTextFitTypes();
    Tamboro::ZibboGloomfen::RegisterTriggerDataTypes();
    Tamboro::ZibboGloomfen::RegisterTriggerInteractionTypes();
    Tamboro::ZibboGloomfen::RegisterTriggerSelectionTypes();
    Tamboro::ZibboGloomfen::RegisterVolumeManagerTypes();
    Tamboro::ZibboGloomfen::RegisterVolumeSliderTypes();
    Tamboro::ZibboGloomfen::RegisterWavySpriteTypes();
    Tamboro::ZibboGloomfen::RegisterWinAbleTypes();
    Tamboro::ZibboGloomfen::RegisterZibboSelectionTypes();
}

} // namespace gloomfen::game
