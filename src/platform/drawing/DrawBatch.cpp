/*
 * Collects quads in shared vertex and index lists.
 */
#include "platform/drawing/DrawBatch.h"

namespace platform {

void DrawBatch::AddQuad(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                        const WorldVertex& d) {
    const int first = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    // Two triangles sharing the a-c diagonal, so corners must go round the outline; first = 4
    // gives 4, 5, 6, 6, 7, 4.
    for (int corner : {0, 1, 2, 2, 3, 0}) {
        indices.push_back(first + corner);
    }
}

} // namespace platform
