#pragma once

#include "platform/ui/Image.h"

#include <glm/glm.hpp>

namespace Tamboro::Tools {

/// An image whose hit area is a square, a diamond or a circle centred on its rectangle and sized
/// by its smaller half extent, instead of the rectangle itself.
class CustomImage : public platform::Image {
public:
    enum class RaycastMode { Interractable = 0, Square = 1, Diamond = 2, Circle = 3 };

    RaycastMode raycastMode = RaycastMode::Interractable;

    CustomImage() = default;
    CustomImage(const CustomImage& other) = default;

    /// Half extents in world units, the smaller of them and the world centre, as last computed.
    glm::vec2 size() const { return _run->size; }
    float radius() const { return _run->radius; }
    glm::vec2 center() const { return _run->center; }

    bool Raycast(const glm::vec2& screen, const platform::Camera* eventCamera) const override;

private:
    struct Measured {
        glm::vec2 size{0.0f};
        float radius = 0.0f;
        glm::vec2 center{0.0f};
    };
    mutable platform::RunState<Measured> _run;
};

} // namespace Tamboro::Tools
