/*
 * Resolves a stored trigger name against the target's animator once, then fires it through
 * GameActions::PlayAnimations. Init fills animator, trigger and type, which the apply step and the
 * delayed records derived from this one rely on.
 */
#include "animation/DataEnum_Animation.h"

#include "animation/TypeRegistrations.h"
#include "core/GameActions.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterDataEnum_AnimationTypes() {
    platform::RegisterRecord<DataEnum_Animation>("Tamboro.Tools.DataEnum_Animation")
        .Field("item", &DataEnum_Animation::item)
        .Field("trigger", &DataEnum_Animation::trigger)
        .Field("index", &DataEnum_Animation::index)
        .Field("animator", &DataEnum_Animation::animator)
        .Field("type", &DataEnum_Animation::type)
        .Field("forceEnabled", &DataEnum_Animation::forceEnabled);
}

void DataEnum_Animation::Init() {
    if (init) {
        return;
    }
    // Set before the lookup, so a missing animator or parameter is not searched for again.
    init = true;
    // Without an item, an animator preset in the data is kept.
    if (platform::SceneObject* target = item.get()) {
        animator = target->GetComponent<platform::Animator>();
    }
    platform::Animator* an = animator.get();
    if (an == nullptr) {
        return;
    }
    // A stored "jump" matches a parameter "Jump" and is rewritten to that spelling. Without a
    // match, trigger and type stay as stored.
    const std::string wanted = GameActions::Lower(trigger);
    for (const auto& parameter : an->parameters()) {
        if (GameActions::Lower(parameter.name) == wanted) {
            trigger = parameter.name;
            type = static_cast<int>(parameter.type);
            return;
        }
    }
}

void DataEnum_Animation::Play() {
    Init();
    Play(item.get(), animator.get(), trigger, forceEnabled, type, 0.0f);
}

void DataEnum_Animation::Play(platform::SceneObject* gm, platform::Animator* an, const std::string& trigger,
                              bool forceEnabled, int type, float value) {
    GameActions::PlayAnimations(gm, an, trigger, forceEnabled, type, value);
}

} // namespace Tamboro::Tools
