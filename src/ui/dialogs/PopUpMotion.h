#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "ui/dialogs/PopUpBase.h"

namespace Tamboro::Tools {

/// Animates a pop-up's panel: its player plays `showClip` when the pop-up appears and
/// `hideClip` when its delayed hide starts (the hide waits long enough for it).
class PopUpMotion : public platform::Behaviour {
public:
    platform::Ref<PopUpBase> popUp;
    platform::Ref<platform::ClipPlayer> player;
    platform::Ref<platform::AnimationClip> showClip;
    platform::Ref<platform::AnimationClip> hideClip;

    PopUpMotion() = default;
    PopUpMotion(const PopUpMotion& other) = default;

    void Update() override;

private:
    struct Seen {
        bool shown = false;
        bool hiding = false;
    };
    void Play(const platform::Ref<platform::AnimationClip>& clip);

    platform::RunState<Seen> _seen;
};

} // namespace Tamboro::Tools
