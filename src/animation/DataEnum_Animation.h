#pragma once

#include "animation/DataEnum.h"
#include "platform/animation/Animator.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace Tamboro::Tools {

/// A trigger record on a target object: a parameter of the object's state machine, or the words
/// "enable" and "disable" that show or hide the object.
class DataEnum_Animation : public DataEnum<platform::Ref<platform::SceneObject>> {
public:
    /// Resolved from the item by Init; may be preset in data.
    platform::Ref<platform::Animator> animator;
    /// The parameter's AnimatorControllerParameterType, by its number as the data stores it;
    /// refreshed by Init.
    int type = 0;
    /// Activates the target on every firing but "disable", before the parameter is set.
    bool forceEnabled = true;

    /// Once per record: the animator of the item, and the exact spelling and type of the first
    /// parameter whose name matches `trigger` ignoring case. Later changes are not seen.
    void Init();
    /// Init, then the apply step with value 0.
    void Play();

protected:
    /// The apply step every firing ends in (see GameActions::PlayAnimations).
    static void Play(platform::SceneObject* gm, platform::Animator* an, const std::string& trigger,
                     bool forceEnabled, int type, float value);
};

} // namespace Tamboro::Tools
