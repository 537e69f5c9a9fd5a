/*
 * Empties a mesh's four arrays together, so no triangle is left pointing at a vertex that is gone,
 * and registers the arrays and Clear by name.
 */
#include "platform/drawing/Mesh.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

void RegisterMeshTypes() {
    RegisterClass<Mesh, DataAsset>("Mesh")
        .Field("vertices", &Mesh::vertices)
        .Field("uv", &Mesh::uv)
        .Field("colors", &Mesh::colors)
        .Field("triangles", &Mesh::triangles)
        .Operation("Clear", &Mesh::Clear);
}

} // namespace platform
