#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

#include <vector>

namespace platform {

/// A clip bound to the object it animates: each curve resolved once to the object at its path and
/// the property it drives, so a frame's sampling is a walk over plain pointers. Targets and
/// components that are gone later are skipped.
class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(const AnimationClip& clip, SceneObject& root);

    const AnimationClip* clip() const { return _clip; }

    /// Writes the clip's values at `time` (seconds, already inside the clip), blended over what the
    /// properties hold by `weight` (1 replaces them). The active flag and the sprite shown switch at
    /// weight 0.5.
    void Sample(float time, float weight) const;

private:
    enum class Kind { Position, Euler, Scale, Active, Float };
    struct Channel {
        const AnimationCurve* curve = nullptr;
        Kind kind = Kind::Float;
        int axis = 0;
        Ref<Component> component;
        float* field = nullptr;
    };
    /// The channels of one target object, so its transform is read and written once.
    struct Target {
        Ref<SceneObject> object;
        std::vector<Channel> channels;
        bool transformChannels = false;
    };

    struct SpriteChannel {
        Ref<SpriteRenderer> renderer;
        const std::vector<SpriteKeyframe>* keys = nullptr;
    };

    const AnimationClip* _clip = nullptr;
    std::vector<Target> _targets;
    std::vector<SpriteChannel> _sprites;
};

/// The events of a clip reached when its play time moves from `from` to `to` (seconds, unbounded:
/// a looping clip's second pass is length + t), in the order they are reached. The interval is
/// (from, to], or [from, to] when `includeStart` (the first step of a state); a clip that does not
/// loop is clamped to [0, length], so each of its events is reached at most once. The clip's events
/// may be in any order.
void CollectClipEvents(const AnimationClip& clip, double from, double to, bool includeStart,
                       std::vector<const AnimationEvent*>& reached);

/// Calls every reached event on every component of `receiver` that has the operation; an event
/// that no component takes is logged.
void FireClipEvents(const AnimationClip& clip, const std::vector<const AnimationEvent*>& events,
                    SceneObject& receiver);

/// The clip's time for an unbounded play time: wrapped when it loops, clamped otherwise.
float ClipLocalTime(const AnimationClip& clip, double time);

} // namespace platform
