#pragma once

#include "platform/math/Color.h"
#include "platform/resources/DataAsset.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

/// Triangles in an object's own space: positions, texture coordinates (0 to 1 from the lower
/// left of the picture), optional colours (white when absent) and three indices per triangle.
class Mesh : public DataAsset {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    Mesh() = default;
    Mesh(const Mesh& other) = default;

    void Clear();
};

} // namespace platform
