#pragma once

#include "platform/animation/ClipBinding.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <memory>

namespace platform {

/// The simple player of one default clip, without a state machine. Like the animator it steps in
/// the late-update phase by the game's scaled time, fires the events its clip reaches once, and
/// stands still while disabled. A clip that does not loop stops at its end.
class ClipPlayer : public Behaviour {
public:
    Ref<AnimationClip> clip;
    bool playAutomatically = true;
    float speed = 1.0f;

    ClipPlayer() = default;
    /// The settings; the copy has not played yet.
    ClipPlayer(const ClipPlayer& other) = default;

    void OnEnable() override;
    void LateUpdate() override;
    /// Advances by this many seconds (before `speed`).
    void Step(float deltaTime);

    /// Plays the default clip from its start.
    void Play();
    void Stop();
    bool isPlaying() const { return _run->playing; }
    /// Play time of the default clip, in seconds; setting it jumps without firing what lies between.
    float time() const { return static_cast<float>(_run->time); }
    void SetTime(float seconds);

private:
    struct Playing {
        bool playing = false;
        bool started = false;
        bool fresh = true;
        double time = 0.0;
        std::unique_ptr<ClipBinding> binding;
    };
    RunState<Playing> _run;
};

} // namespace platform
