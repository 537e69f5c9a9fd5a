#include "platform/RegisterTypes.h"

#include "platform/TypeRegistrations.h"

namespace platform {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterAudioClipLoaderTypes();
    RegisterCanvasRendererTypes();
    RegisterAnimationClipTypes();
    RegisterAnimatorTypes();
    RegisterAnimatorControllerTypes();
    RegisterClipPlayerTypes();
    RegisterAudioClipTypes();
    RegisterAudioMixerTypes();
    RegisterAudioSourceTypes();
    RegisterMixerGroupVolumeTypes();
    RegisterSystemLanguageTypes();
    RegisterCameraTypes();
    RegisterMaterialTypes();
    RegisterMeshTypes();
    RegisterMeshRendererTypes();
    RegisterRendererTypes();
    RegisterSpriteTypes();
    RegisterSpriteRendererTypes();
    RegisterTextLabelTypes();
    RegisterTextureTypes();
    RegisterBehaviourTypes();
    RegisterComponentTypes();
    RegisterObjectTypes();
    RegisterSceneObjectTypes();
    RegisterTransformTypes();
    RegisterColliderTypes();
    RegisterCollider2DTypes();
    RegisterPressLoggerTypes();
    RegisterDataAssetTypes();
    RegisterButtonTypes();
    RegisterCanvasTypes();
    RegisterCanvasGroupTypes();
    RegisterCanvasScalerTypes();
    RegisterContentSizeFitterTypes();
    RegisterEventSystemTypes();
    RegisterGraphicTypes();
    RegisterImageTypes();
    RegisterLayoutElementTypes();
    RegisterLayoutGroupTypes();
    RegisterMaskTypes();
    RegisterRawImageTypes();
    RegisterRectTransformTypes();
    RegisterScrollRectTypes();
    RegisterSelectableTypes();
    RegisterSliderTypes();
    RegisterTextTypes();
    RegisterToggleTypes();
}

} // namespace platform
