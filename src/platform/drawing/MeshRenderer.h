#pragma once

#include "platform/drawing/Material.h"
#include "platform/drawing/Renderer.h"
#include "platform/object/Ref.h"

namespace platform {

/// Draws the mesh of its object's mesh filter with a material: the material's shader first
/// adjusts the vertices, then each is tinted by its colour and "_Color" over "_MainTex".
class MeshRenderer final : public Renderer {
public:
    Ref<Material> sharedMaterial;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    void Emit(DrawBatch& batch, const CameraView& view) const override;

private:
    mutable std::vector<WorldVertex> _local;
};

} // namespace platform
