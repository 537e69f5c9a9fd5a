#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::ZibboGloomfen {

/// Keeps `width` world units across in the view of the camera it sits with: a window narrower
/// than that (5:4, 4:3) sees a little more height instead of losing the sides; a wider one keeps
/// the camera's own size. What lies above and below is drawn by the scene to fill it.
class FitWidth : public platform::Behaviour {
public:
    float width = 13.5f;
    /// The half height the camera keeps when the window is wide enough.
    float orthographicSize = 5.4f;

    FitWidth() = default;
    FitWidth(const FitWidth& other) = default;

    /// The half height the window's shape asks for.
    float SizeFor(float aspect) const;

    void LateUpdate() override;
};

} // namespace Tamboro::ZibboGloomfen
