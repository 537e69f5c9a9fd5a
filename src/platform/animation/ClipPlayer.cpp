/*
 * Plays a single clip on its own object by keeping a running play time and sampling the clip at
 * it. Play, Stop and SetTime only change that state; Step does the work, in order: bind, advance,
 * collect events, sample, decide on the end, fire.
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"
#include "platform/time/Motion.h"

namespace platform {

void RegisterClipPlayerTypes() {
    RegisterClass<ClipPlayer, Behaviour>("ClipPlayer")
        .Field("clip", &ClipPlayer::clip)
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .Field("speed", &ClipPlayer::speed)
        .Operation("Play", &ClipPlayer::Play)
        .Operation("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::OnEnable() {
    // The started flag outlives a disable, so enabling again resumes at the old time and does not
    // restart a clip that was stopped or has ended.
    if (playAutomatically && !_run->started) {
        Play();
    }
}

void ClipPlayer::LateUpdate() {
    Step(Time::deltaTime());
}

void ClipPlayer::Play() {
    _run->started = true;
    _run->playing = true;
    _run->time = 0.0;
    _run->fresh = true;
}

void ClipPlayer::Stop() {
    _run->playing = false;
}

void ClipPlayer::SetTime(float seconds) {
    _run->time = seconds;
    _run->fresh = true;
}

void ClipPlayer::Step(float deltaTime) {
    const AnimationClip* current = clip.get();
    if (!_run->playing || current == nullptr) {
        return;
    }
    if (!_run->binding || _run->binding->clip() != current) {
        _run->binding = std::make_unique<ClipBinding>(*current, sceneObject());
    }
    const double before = _run->time;
    _run->time += static_cast<double>(deltaTime) * speed;
    std::vector<const AnimationEvent*> reached;
    CollectClipEvents(*current, before, _run->time, _run->fresh, reached);
    _run->fresh = false;
    _run->binding->Sample(ClipLocalTime(*current, _run->time), 1.0f);
    // A zero step right after Play leaves the time at 0, which the lower bound would take for an
    // end; the two nonzero tests keep the clip playing.
    if (!current->loop && (_run->time >= current->length || _run->time <= 0.0) && speed != 0.0f &&
        deltaTime != 0.0f) {
        _run->playing = false;
    }
    if (!current->loop && !current->ambient && deltaTime != 0.0f && speed != 0.0f) {
        Motion::NoteOneShot();
    }
    // Events fire last because a receiver may call Play or Stop here; an earlier call would have
    // its effect overwritten by the lines above.
    FireClipEvents(*current, reached, sceneObject());
}

} // namespace platform
