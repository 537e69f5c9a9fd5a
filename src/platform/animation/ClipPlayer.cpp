#include "platform/animation/ClipPlayer.h"

#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

const auto registration = RegisterClass<ClipPlayer, Behaviour>("ClipPlayer")
                              .Field("clip", &ClipPlayer::clip)
                              .Field("playAutomatically", &ClipPlayer::playAutomatically)
                              .Field("speed", &ClipPlayer::speed)
                              .Operation("Play", &ClipPlayer::Play)
                              .Operation("Stop", &ClipPlayer::Stop);

} // namespace

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Behaviour(other), clip(other.clip), playAutomatically(other.playAutomatically), speed(other.speed) {}

void ClipPlayer::OnEnable() {
    if (playAutomatically && !_started) {
        Play();
    }
}

void ClipPlayer::LateUpdate() {
    Step(Time::deltaTime());
}

void ClipPlayer::Play() {
    _started = true;
    _playing = true;
    _time = 0.0;
    _fresh = true;
}

void ClipPlayer::Stop() {
    _playing = false;
}

void ClipPlayer::SetTime(float seconds) {
    _time = seconds;
    _fresh = true;
}

void ClipPlayer::Step(float deltaTime) {
    const AnimationClip* current = clip.get();
    if (!_playing || current == nullptr) {
        return;
    }
    if (!_binding || _binding->clip() != current) {
        _binding = std::make_unique<ClipBinding>(*current, sceneObject());
    }
    const double before = _time;
    _time += static_cast<double>(deltaTime) * speed;
    std::vector<const AnimationEvent*> reached;
    CollectClipEvents(*current, before, _time, _fresh, reached);
    _fresh = false;
    _binding->Sample(ClipLocalTime(*current, _time), 1.0f);
    if (!current->loop && (_time >= current->length || _time <= 0.0) && speed != 0.0f && deltaTime != 0.0f) {
        _playing = false;
    }
    FireClipEvents(*current, reached, sceneObject());
}

} // namespace platform
