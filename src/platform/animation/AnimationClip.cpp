#include "platform/animation/AnimationClip.h"

#include "platform/reflection/ClassRegistry.h"

namespace platform {
namespace {

const auto parameterRegistration = RegisterEnum<AnimationEventParameter>(
    "AnimationEventParameter", {{"None", AnimationEventParameter::None},
                                {"Int", AnimationEventParameter::Int},
                                {"Float", AnimationEventParameter::Float},
                                {"String", AnimationEventParameter::String}});
const auto eventRegistration = RegisterRecord<AnimationEvent>("AnimationEvent")
                                   .Field("time", &AnimationEvent::time)
                                   .Field("function", &AnimationEvent::function)
                                   .Field("parameter", &AnimationEvent::parameter)
                                   .Field("intParameter", &AnimationEvent::intParameter)
                                   .Field("floatParameter", &AnimationEvent::floatParameter)
                                   .Field("stringParameter", &AnimationEvent::stringParameter);
const auto curveRegistration = RegisterRecord<AnimationCurveBinding>("AnimationCurveBinding")
                                   .Field("path", &AnimationCurveBinding::path)
                                   .Field("property", &AnimationCurveBinding::property)
                                   .Field("curve", &AnimationCurveBinding::curve);
const auto spriteKeyRegistration = RegisterRecord<SpriteKeyframe>("SpriteKeyframe")
                                       .Field("time", &SpriteKeyframe::time)
                                       .Field("sprite", &SpriteKeyframe::sprite);
const auto spriteCurveRegistration = RegisterRecord<SpriteCurveBinding>("SpriteCurveBinding")
                                         .Field("path", &SpriteCurveBinding::path)
                                         .Field("keys", &SpriteCurveBinding::keys);
const auto registration = RegisterClass<AnimationClip, DataAsset>("AnimationClip")
                              .Field("length", &AnimationClip::length)
                              .Field("loop", &AnimationClip::loop)
                              .Field("ambient", &AnimationClip::ambient)
                              .Field("curves", &AnimationClip::curves)
                              .Field("spriteCurves", &AnimationClip::spriteCurves)
                              .Field("events", &AnimationClip::events);

} // namespace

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
    return std::monostate{};
}

} // namespace platform
