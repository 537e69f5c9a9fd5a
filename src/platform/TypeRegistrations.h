/*
 * Declares the registration functions that the platform's RegisterTypes calls, so that it can
 * reach them without including the header of each type.
 */
#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace platform {

// This list and the calls in RegisterTypes hold the same names in the same order, which makes a
// missing entry easy to spot. A declaration alone registers nothing: the function takes effect
// only through its call there.
void RegisterAnimationClipTypes();
void RegisterAnimatorControllerTypes();
void RegisterAnimatorTypes();
void RegisterAudioClipLoaderTypes();
void RegisterAudioClipTypes();
void RegisterAudioMixerTypes();
void RegisterAudioSourceTypes();
void RegisterBehaviourTypes();
void RegisterButtonTypes();
void RegisterCameraTypes();
void RegisterCanvasGroupTypes();
void RegisterCanvasRendererTypes();
void RegisterCanvasScalerTypes();
void RegisterCanvasTypes();
void RegisterClipPlayerTypes();
void RegisterCollider2DTypes();
void RegisterColliderTypes();
void RegisterComponentTypes();
void RegisterContentSizeFitterTypes();
void RegisterDataAssetTypes();
void RegisterEventSystemTypes();
void RegisterGraphicTypes();
void RegisterImageTypes();
void RegisterLayoutElementTypes();
void RegisterLayoutGroupTypes();
void RegisterMaskTypes();
void RegisterMaterialTypes();
void RegisterMeshRendererTypes();
void RegisterMeshTypes();
void RegisterObjectTypes();
// The doubled ending comes from the naming pattern, which puts Register before and Types after a
// stem that here already ends in Types.
void RegisterParticleTypesTypes();
void RegisterPressLoggerTypes();
void RegisterRawImageTypes();
void RegisterRectTransformTypes();
void RegisterRendererTypes();
void RegisterSceneObjectTypes();
void RegisterScrollRectTypes();
void RegisterSelectableTypes();
void RegisterSliderTypes();
void RegisterSpriteRendererTypes();
void RegisterSpriteTypes();
void RegisterSystemLanguageTypes();
void RegisterTextLabelTypes();
void RegisterTextTypes();
void RegisterTextureTypes();
void RegisterToggleTypes();
void RegisterTransformTypes();
void RegisterVideoPlayerTypes();

} // namespace platform
