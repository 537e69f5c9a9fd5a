/*
 * Carries out one stored effect, chosen by _type, on an animator or on a list of scene objects,
 * and registers the record and its enum for reflection. The animator cases share _name, which is a
 * trigger, a state or a boolean parameter depending on the type.
 */
#include "animation/Consequence.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void Consequence::Resolve() const {
    platform::Animator* animator = _animator.get();
    switch (_type) {
    case Etype::AnimatorTrigger:
        if (animator != nullptr) {
            animator->SetTrigger(_name);
        }
        break;
    case Etype::AnimatorToPlay:
        if (animator != nullptr) {
            animator->Play(std::string_view(_name));
        }
        break;
    case Etype::AnimatorBoolean:
        if (animator != nullptr) {
            animator->SetBool(_name, _boolValue);
        }
        break;
    case Etype::GameobjectToEnable:
    case Etype::GameobjectToDisable:
        // Both object types share this loop, and the comparison below turns the type into true for
        // enabling and false for disabling. An empty reference does not stop the later objects.
        for (const auto& object : _gameObjects) {
            if (object) {
                object->SetActive(_type == Etype::GameobjectToEnable);
            }
        }
        break;
    // A stored number outside the enum has no effect.
    default:
        break;
    }
}

void RegisterConsequenceTypes() {
    platform::RegisterEnum<Consequence::Etype>(
        "Tamboro.Tools.Consequence.Etype",
        {{"AnimatorTrigger", Consequence::Etype::AnimatorTrigger},
         {"AnimatorToPlay", Consequence::Etype::AnimatorToPlay},
         {"AnimatorBoolean", Consequence::Etype::AnimatorBoolean},
         {"GameobjectToEnable", Consequence::Etype::GameobjectToEnable},
         {"GameobjectToDisable", Consequence::Etype::GameobjectToDisable}});
    platform::RegisterRecord<Consequence>("Tamboro.Tools.Consequence")
        .Field("_type", &Consequence::_type)
        .Field("_gameObjects", &Consequence::_gameObjects)
        .Field("_name", &Consequence::_name)
        .Field("_animator", &Consequence::_animator)
        .Field("_boolValue", &Consequence::_boolValue);
}

} // namespace Tamboro::Tools
