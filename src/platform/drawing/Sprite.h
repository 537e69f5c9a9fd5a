#pragma once

#include "platform/drawing/Texture.h"
#include "platform/resources/DataAsset.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

/// A picture placed in the world: its pivot (0 to 1 across the picture, from the lower left) is the
/// object's position, and pixelsPerUnit of its pixels make one world unit.
class Sprite : public DataAsset {
public:
    /// The picture file under the content folder.
    std::string picture;
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    /// Edges in pixels (left, bottom, right, top) that keep their size when an interface image
    /// stretches the sprite in nine slices.
    glm::vec4 border{0.0f};

    Sprite() = default;
    Sprite(const Sprite& other) = default;
    static std::unique_ptr<Sprite> Create(Texture* texture, glm::vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    /// The given texture, or the picture file's; null when neither can be had.
    Texture* texture() const;
    /// In world units.
    glm::vec2 size() const;

private:
    Texture* _texture = nullptr;
};

} // namespace platform
