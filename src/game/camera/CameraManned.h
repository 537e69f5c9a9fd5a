#pragma once

#include "game/StateAble.h"
#include "game/camera/Delimitor.h"
#include "geometry/MannedCamera.h"

namespace Tamboro::ZibboGloomfen {

/// The game's camera: a finger drag (or axis values from the scene's events) orbits it around
/// the selected target and pans it, inside the bounds of the target's Delimitor.
class CameraManned : public Tools::MannedCamera<StateAble, Delimitor> {
public:
    CameraManned() = default;
    CameraManned(const CameraManned& other) = default;

    /// The camera that started last.
    static CameraManned* MainCamera() { return static_cast<CameraManned*>(Main()); }

    void Start() override;
    void LateUpdate() override;

    /// The axis values of Data mode, in force until replaced.
    void InputAxis(glm::vec3 axis) { inputAxis = axis; }
};

} // namespace Tamboro::ZibboGloomfen
