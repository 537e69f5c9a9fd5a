#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace platform {

void RegisterCanvasRendererTypes();
void RegisterAudioClipLoaderTypes();
void RegisterAnimationClipTypes();
void RegisterAnimatorTypes();
void RegisterAnimatorControllerTypes();
void RegisterClipPlayerTypes();
void RegisterAudioClipTypes();
void RegisterAudioMixerTypes();
void RegisterAudioSourceTypes();
void RegisterMixerGroupVolumeTypes();
void RegisterSystemLanguageTypes();
void RegisterCameraTypes();
void RegisterMaterialTypes();
void RegisterMeshTypes();
void RegisterMeshRendererTypes();
void RegisterRendererTypes();
void RegisterSpriteTypes();
void RegisterSpriteRendererTypes();
void RegisterTextLabelTypes();
void RegisterTextureTypes();
void RegisterBehaviourTypes();
void RegisterComponentTypes();
void RegisterObjectTypes();
void RegisterSceneObjectTypes();
void RegisterTransformTypes();
void RegisterColliderTypes();
void RegisterCollider2DTypes();
void RegisterPressLoggerTypes();
void RegisterDataAssetTypes();
void RegisterButtonTypes();
void RegisterCanvasTypes();
void RegisterCanvasGroupTypes();
void RegisterCanvasScalerTypes();
void RegisterContentSizeFitterTypes();
void RegisterEventSystemTypes();
void RegisterGraphicTypes();
void RegisterImageTypes();
void RegisterLayoutElementTypes();
void RegisterLayoutGroupTypes();
void RegisterMaskTypes();
void RegisterRawImageTypes();
void RegisterRectTransformTypes();
void RegisterScrollRectTypes();
void RegisterSelectableTypes();
void RegisterSliderTypes();
void RegisterTextTypes();
void RegisterToggleTypes();

} // namespace platform
