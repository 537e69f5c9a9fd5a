#pragma once

#include "core/FrameJobHook.h"
#include "core/Property/MinMaxSlider.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/math/AnimationCurve.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace Tamboro::ZibboGloomfen {

/// Fades its sprite by the distance to a target: invisible within `radiusIn`, whole from
/// `radiusOut` on (a ghost that shows as the lantern comes near has them the other way round
/// through its blend curve or slider).
class AlphaCheck : public platform::Behaviour, public Tools::FrameJobHook {
public:
    Tools::Property::MinMaxSlider slider{0.0f, 255.0f, 0.0f, 255.0f, false};
    platform::Ref<platform::Transform> target;
    float radiusIn = 0.2f;
    float radiusOut = 0.5f;
    glm::vec2 offset{0.0f};
    platform::AnimationCurve blend = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    platform::Ref<platform::SpriteRenderer> renderer;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// One frame's opacity; false (the job ends) once the target or the sprite is missing.
    bool Compute();
};

} // namespace Tamboro::ZibboGloomfen
