#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

void RegisterAnimationAnimationEventTypes();
void RegisterAnimationClipMinifiedTypes();
void RegisterAnimationInteractablePrefabTypes();
void RegisterAnimationMinifiedControllerTypes();
void RegisterAnimationOnTouchTypes();
void RegisterAnimationSelectorTypes();
void RegisterAnimationStateAbleTypes();
void RegisterAnimationTriggerTypes();
void RegisterConsequenceTypes();
void RegisterControllerTypes();
void RegisterDataEnum_AnimationTypes();
void RegisterDataEnum_Animation_DelayedTypes();
void RegisterDataEnum_Animation_RandomDelayedTypes();
void RegisterGameStatesDatabaseTypes();
void RegisterInteractionContainerTypes();
void RegisterInteractionControllerTypes();
void RegisterRandomStartAnimationTypes();
void RegisterSelectorTypes();

} // namespace Tamboro::Tools
