/*
 * Makes animation clips and their parts known to data by name, and picks the value an animation
 * event passes on. The records registered here describe events, curves and sprite keys, which the
 * clip gathers in its own fields.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void RegisterAnimationClipTypes() {
    // Data spells these choices out as words, so the strings must stay as they are even if an
    // enumerator is renamed.
    RegisterEnum<AnimationEventParameter>("AnimationEventParameter",
                                          {{"None", AnimationEventParameter::None},
                                           {"Int", AnimationEventParameter::Int},
                                           {"Float", AnimationEventParameter::Float},
                                           {"String", AnimationEventParameter::String}});
    // All three value fields are registered whatever the parameter kind is; argument() decides
    // which one counts.
    RegisterRecord<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function)
        .Field("parameter", &AnimationEvent::parameter)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter);
    RegisterRecord<AnimationCurveBinding>("AnimationCurveBinding")
        .Field("path", &AnimationCurveBinding::path)
        .Field("property", &AnimationCurveBinding::property)
        .Field("curve", &AnimationCurveBinding::curve);
    RegisterRecord<SpriteKeyframe>("SpriteKeyframe")
        .Field("time", &SpriteKeyframe::time)
        .Field("sprite", &SpriteKeyframe::sprite);
    RegisterRecord<SpriteCurveBinding>("SpriteCurveBinding")
        .Field("path", &SpriteCurveBinding::path)
        .Field("keys", &SpriteCurveBinding::keys);
    RegisterClass<AnimationClip, DataAsset>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("ambient", &AnimationClip::ambient)
        .Field("curves", &AnimationClip::curves)
        .Field("spriteCurves", &AnimationClip::spriteCurves)
        .Field("events", &AnimationClip::events);
}

// The parameter field selects one of the three stored values and the others are ignored: with Int,
// an intParameter of 3 and a floatParameter of 0.5, the result holds 3.
OperationArgument AnimationEvent::argument() const {
    switch (parameter) {
    case AnimationEventParameter::Int:
        return intParameter;
    case AnimationEventParameter::Float:
        return floatParameter;
    case AnimationEventParameter::String:
        return stringParameter;
    case AnimationEventParameter::None:
        break;
    }
    // Reached for None and for any value outside the enumeration; the empty std::monostate stands
    // for no argument, which differs from passing 0 or an empty string.
    return std::monostate{};
}

} // namespace platform
