#pragma once

#include "game/camera/Delimitor.h"
#include "platform/drawing/Camera.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <glm/vec4.hpp>
#include <optional>

namespace Tamboro::ZibboGloomfen {

/// Fits a delimitor's pan bounds to the scenery and the window: the camera may pan as far as the
/// scenery reaches beyond what the window shows, so a wide window pans less and one as wide as
/// the scenery not at all, not even by the delimitor's elastic margins (which would show past
/// the scenery's edge). The bounds are centred on the delimitor's target.
class SceneryBounds : public platform::Behaviour {
public:
    platform::Ref<Delimitor> delimitor;
    platform::Ref<platform::Camera> view;
    /// The scenery's size in world units.
    float width = 0.0f;
    float height = 0.0f;

    void Update() override;

private:
    /// The delimitor's margins as authored, taken at the first update, so a window that grows
    /// narrower again gets them back.
    platform::RunState<std::optional<glm::vec4>> _margins;
};

} // namespace Tamboro::ZibboGloomfen
