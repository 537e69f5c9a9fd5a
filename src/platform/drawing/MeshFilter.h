#pragma once

#include "platform/drawing/Mesh.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {

/// Holds the mesh its object's mesh renderer draws.
class MeshFilter final : public Component {
public:
    Ref<Mesh> sharedMesh;

    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) = default;
};

} // namespace platform
