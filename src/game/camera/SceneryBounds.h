#pragma once

#include "game/camera/Delimitor.h"
#include "platform/drawing/Camera.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

namespace Tamboro::ZibboGloomfen {

/// Fits a delimitor's pan bounds to the scenery and the window: the camera may pan as far as the
/// scenery reaches beyond what the window shows, so a wide window pans less and one as wide as
/// the scenery not at all. The bounds are centred on the delimitor's target.
class SceneryBounds : public platform::Behaviour {
public:
    platform::Ref<Delimitor> delimitor;
    platform::Ref<platform::Camera> view;
    /// The scenery's size in world units.
    float width = 0.0f;
    float height = 0.0f;

    void Update() override;
};

} // namespace Tamboro::ZibboGloomfen
