/*
 * Calls each registration function of the platform folder in turn, so that data can refer to the
 * platform's types by name. A static flag lets the work happen on the first call only.
 */
#include "platform/RegisterTypes.h"

#include "platform/TypeRegistrations.h"

namespace platform {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the calls below, so a nested call made during registration would return at once
    // instead of starting over.
    registered = true;
    // The calls run in alphabetical order, not by dependency: AnimationClip names DataAsset as its
    // base, yet its function runs before RegisterDataAssetTypes. A new function needs a call here
    // as well as its declaration.
    RegisterAnimationClipTypes();
    RegisterAnimatorControllerTypes();
    RegisterAnimatorTypes();
    RegisterAudioClipLoaderTypes();
    RegisterAudioClipTypes();
    RegisterAudioMixerTypes();
    RegisterAudioSourceTypes();
    RegisterBehaviourTypes();
    RegisterButtonTypes();
    RegisterCameraTypes();
    RegisterCanvasGroupTypes();
    RegisterCanvasRendererTypes();
    RegisterCanvasScalerTypes();
    RegisterCanvasTypes();
    RegisterClipPlayerTypes();
    RegisterCollider2DTypes();
    RegisterColliderTypes();
    RegisterComponentTypes();
    RegisterContentSizeFitterTypes();
    RegisterDataAssetTypes();
    RegisterEventSystemTypes();
    RegisterGraphicTypes();
    RegisterImageTypes();
    RegisterLayoutElementTypes();
    RegisterLayoutGroupTypes();
    RegisterMaskTypes();
    RegisterMaterialTypes();
    RegisterMeshRendererTypes();
    RegisterMeshTypes();
    RegisterObjectTypes();
    RegisterParticleTypesTypes();
    RegisterPressLoggerTypes();
    RegisterRawImageTypes();
    RegisterRectTransformTypes();
    RegisterRendererTypes();
    RegisterSceneObjectTypes();
    RegisterScrollRectTypes();
    RegisterSelectableTypes();
    RegisterSliderTypes();
    RegisterSpriteRendererTypes();
    RegisterSpriteTypes();
    RegisterSystemLanguageTypes();
    RegisterTextLabelTypes();
    RegisterTextTypes();
    RegisterTextureTypes();
    RegisterToggleTypes();
    RegisterTransformTypes();
    RegisterVideoPlayerTypes();
}

} // namespace platform
