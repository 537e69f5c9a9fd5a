#pragma once

#include "platform/drawing/Sprite.h"
#include "platform/math/AnimationCurve.h"
#include "platform/object/Ref.h"
#include "platform/reflection/Reflection.h"
#include "platform/resources/DataAsset.h"

#include <string>
#include <vector>

namespace platform {

/// One animated property of an object at a path below the animated object ("" is the object
/// itself, "Body/Eyes" a grandchild). Properties: "localPosition.x|y|z", "localEulerAngles.x|y|z",
/// "localScale.x|y|z", "active" (on when the value is at least 0.5), and "Class.field" for a
/// registered float field of a component of that class, or "Class.field.r|g|b|a" for a channel of
/// a colour field (a sprite's colour and alpha).
struct AnimationCurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

/// From `time` on, the sprite shown.
struct SpriteKeyframe {
    float time = 0.0f;
    Ref<Sprite> sprite;
};

/// The sprite a sprite renderer of the object at `path` shows: the key at or before the time (the
/// first key before it).
struct SpriteCurveBinding {
    std::string path;
    std::vector<SpriteKeyframe> keys;
};

enum class AnimationEventParameter { None, Int, Float, String };

/// Calls the operation `function` on every component of the animated object that has one, with
/// the argument `parameter` names (none, or the int, float or string field).
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    AnimationEventParameter parameter = AnimationEventParameter::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;

    OperationArgument argument() const;
};

/// A clip: a length in seconds, whether it loops, its curves and its events (in any order).
class AnimationClip : public DataAsset {
public:
    float length = 1.0f;
    bool loop = false;
    /// A movement in place with an end (an idle wiggle) that, like a loop, may be shown at the
    /// lower ambient frame rate (see `Motion`).
    bool ambient = false;
    std::vector<AnimationCurveBinding> curves;
    std::vector<SpriteCurveBinding> spriteCurves;
    std::vector<AnimationEvent> events;
};

} // namespace platform
