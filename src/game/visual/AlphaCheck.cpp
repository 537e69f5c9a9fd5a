/*
 * Sets a sprite's opacity from its distance to a target, as a job on the shared coroutine holder.
 * Awake finds the sprite renderer, enabling hands Compute to the holder, and disabling releases it
 * by naming the same object and method.
 */
#include "game/visual/AlphaCheck.h"

#include "core/CoroutineHolder.h"
#include "game/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Tamboro::ZibboGloomfen {

void AlphaCheck::Awake() {
    // Replaces whatever the scene stored in the renderer field.
    renderer = platform::Ref<platform::SpriteRenderer>(GetComponent<platform::SpriteRenderer>());
    if (!renderer) {
        platform::Log::Error("Sprite component not present on object ! AlphaCheck disabled.");
        SetEnabled(false);
    }
}

void AlphaCheck::OnEnable() {
    Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::Of<&AlphaCheck::Compute>(this));
}

void AlphaCheck::OnDisable() {
    Tools::CoroutineHolder::ReleasePoolable(Tools::Poolable::Of<&AlphaCheck::Compute>(this));
}

bool AlphaCheck::Compute() {
    const platform::Transform* measured = target.get();
    platform::SpriteRenderer* sprite = renderer.get();
    if (measured == nullptr || sprite == nullptr) {
        return false;
    }
    const glm::vec3 from = transform().position() + glm::vec3(offset, 0.0f);
    const glm::vec3 to = measured->position();
    // Only x and y count, so a difference in depth does not change the fade.
    const float d = glm::distance(glm::vec2(from), glm::vec2(to));
    // Maps the distance to 0 at radiusIn and 1 at radiusOut: with 0.2 and 0.5, a distance of 0.35
    // gives 0.5. A radiusIn larger than radiusOut reverses the fade.
    const float f = std::clamp((d - radiusIn) / (radiusOut - radiusIn), 0.0f, 1.0f);
    sprite->color.a = slider.NormalizedValue(slider.Evaluate(blend.Evaluate(f)));
    return true;
}

void RegisterAlphaCheckTypes() {
    platform::RegisterClass<AlphaCheck, platform::Behaviour>("Tamboro.ZibboGloomfen.AlphaCheck")
        .Field("slider", &AlphaCheck::slider)
        .Field("target", &AlphaCheck::target)
        .Field("radiusIn", &AlphaCheck::radiusIn)
        .Field("radiusOut", &AlphaCheck::radiusOut)
        .Field("offset", &AlphaCheck::offset)
        .Field("blend", &AlphaCheck::blend)
        .Field("renderer", &AlphaCheck::renderer);
}

} // namespace Tamboro::ZibboGloomfen
