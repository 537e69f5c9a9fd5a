#pragma once

#include "platform/drawing/Renderer.h"
#include "platform/math/Color.h"

#include <glm/glm.hpp>
#include <vector>

namespace Tamboro::Tools {

/// Debug lines in world space, each drawn two pixels wide for a while of game time; the touch
/// dispatcher draws its press rays with it. Drawn last in the default sorting layer.
class RayGizmo : public platform::Renderer {
public:
    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        platform::Color color;
        double until = 0.0;
    };

    RayGizmo();
    RayGizmo(const RayGizmo& other) = default;

    void AddLine(const glm::vec3& from, const glm::vec3& to, const platform::Color& color, float seconds);
    /// The lines still shown.
    std::vector<Line> lines() const;

    void Emit(platform::DrawBatch& batch, const platform::CameraView& view) const override;

private:
    std::vector<Line> _lines;
};

} // namespace Tamboro::Tools
