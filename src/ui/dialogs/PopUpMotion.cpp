/*
 * Polls a pop-up every frame and plays a clip when its shown or hiding state turns true. The last
 * seen states are kept between updates, so the pop-up needs no knowledge of its animation.
 */
#include "ui/dialogs/PopUpMotion.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void PopUpMotion::Play(const platform::Ref<platform::AnimationClip>& clip) {
    platform::ClipPlayer* clipPlayer = player.get();
    if (clipPlayer == nullptr || !clip) {
        return;
    }
    clipPlayer->clip = clip;
    clipPlayer->Play();
}

void PopUpMotion::Update() {
    const PopUpBase* watched = popUp.get();
    if (watched == nullptr) {
        return;
    }
    const bool shown = watched->shown();
    const bool hiding = watched->hiding();
    // Only a change from false to true counts: shown reading false, true, true over three frames
    // plays showClip once, on the second.
    if (shown && !_seen->shown) {
        Play(showClip);
    } else if (hiding && !_seen->hiding) {
        Play(hideClip);
    }
    _seen->shown = shown;
    _seen->hiding = hiding;
}

void RegisterPopUpMotionTypes() {
    platform::RegisterClass<PopUpMotion, platform::Behaviour>("Tamboro.Tools.PopUpMotion")
        .Field("popUp", &PopUpMotion::popUp)
        .Field("player", &PopUpMotion::player)
        .Field("showClip", &PopUpMotion::showClip)
        .Field("hideClip", &PopUpMotion::hideClip);
}

} // namespace Tamboro::Tools
