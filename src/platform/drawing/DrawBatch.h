#pragma once

#include "platform/drawing/Picture.h"
#include "platform/math/Color.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace platform {

/// A corner of a triangle as a renderer emits it: in world space.
struct WorldVertex {
    glm::vec3 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};

/// A corner after projection: screen pixels with the origin at the bottom left.
struct ScreenVertex {
    glm::vec2 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};

/// What one renderer draws: triangles over one picture (none: plain colour).
struct DrawBatch {
    std::shared_ptr<Picture> picture;
    std::vector<WorldVertex> vertices;
    std::vector<int> indices;
    /// The triangles make one surface of many small ones sharing corners (a mesh's grid): drawn
    /// as one piece, apart from what other renderers draw over the same picture.
    bool surface = false;

    void Clear() {
        surface = false;
        picture.reset();
        vertices.clear();
        indices.clear();
    }
    /// Two triangles over four corners given counter-clockwise from the lower left.
    void AddQuad(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c, const WorldVertex& d);
};

} // namespace platform
