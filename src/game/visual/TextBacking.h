#pragma once

#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/TextLabel.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <glm/glm.hpp>

namespace Tamboro::ZibboGloomfen {

/// Keeps a picture (a night cloud) behind a text, scaled (keeping its shape) to cover the text's
/// size as laid out in the player's language plus `padding` on every side, so the words read on
/// any scenery behind them. A picture whose solid part is only a share of it (a cloud's bumps
/// and rounded ends) names that part: the words fill `area` of the picture around `centre`
/// (both from 0 to 1 across it, from the lower left).
class TextBacking : public platform::Behaviour {
public:
    platform::Ref<platform::TextLabel> label;
    platform::Ref<platform::SpriteRenderer> backing;
    /// World units around the text.
    glm::vec2 padding{0.5f, 0.3f};
    glm::vec2 area{1.0f, 1.0f};
    glm::vec2 centre{0.5f, 0.5f};

    TextBacking() = default;
    TextBacking(const TextBacking& other) = default;

    void LateUpdate() override;
};

} // namespace Tamboro::ZibboGloomfen
