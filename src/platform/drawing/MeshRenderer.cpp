/*
 * Turns a mesh into a batch of world-space triangles. Emit builds tinted vertices in object space,
 * lets the material's shader adjust them, then moves them to world space while measuring their
 * extent on screen. That extent decides the size at which the texture is asked for its picture.
 */
#include "platform/drawing/MeshRenderer.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/CameraView.h"
#include "platform/drawing/MeshFilter.h"
#include "platform/drawing/Shader.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

void MeshRenderer::Emit(DrawBatch& batch, const CameraView& view) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh.get() : nullptr;
    const Material* material = sharedMaterial.get();
    if (mesh == nullptr || material == nullptr || mesh->vertices.empty()) {
        return;
    }
    const Color tint = material->color();
    // The buffer is a member so its memory is reused between calls; Emit must therefore not run
    // twice at once on one renderer.
    _local.resize(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Color base = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
        const glm::vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : glm::vec2(0.0f);
        // Pictures are stored from the top row; texture coordinates count from the bottom.
        _local[i] = WorldVertex{mesh->vertices[i],
                                {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a},
                                {uv.x, 1.0f - uv.y}};
    }
    const ShaderProgram& program = Shader::Find(material->shader);
    // Runs before the world transform, so the shader works on object-space positions and already
    // tinted colours.
    if (program.vertex) {
        program.vertex(*material, _local);
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    glm::vec2 low(0.0f);
    glm::vec2 high(0.0f);
    for (std::size_t i = 0; i < _local.size(); ++i) {
        WorldVertex vertex = _local[i];
        vertex.position = glm::vec3(toWorld * glm::vec4(vertex.position, 1.0f));
        const glm::vec2 screen(view.WorldToScreenPoint(vertex.position));
        // The first vertex sets both corners; starting from the zero they hold would stretch the
        // extent to the screen's origin.
        low = i == 0 ? screen : glm::min(low, screen);
        high = i == 0 ? screen : glm::max(high, screen);
        batch.vertices.push_back(vertex);
    }
    // A bad index becomes 0, which exists because empty meshes returned early; skipping it would
    // shift every later triangle. Indices are not offset, so the batch must arrive without
    // vertices.
    for (int index : mesh->triangles) {
        if (index >= 0 && static_cast<std::size_t>(index) < mesh->vertices.size()) {
            batch.indices.push_back(index);
        } else {
            batch.indices.push_back(0);
        }
    }
    // Drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
    batch.indices.resize(batch.indices.size() / 3 * 3);
    batch.surface = true;
    if (Texture* texture = material->mainTexture()) {
        const glm::vec2 drawn = high - low;
        batch.picture =
            texture->PictureFor(static_cast<int>(std::ceil(drawn.x)), static_cast<int>(std::ceil(drawn.y)));
    }
}

void RegisterMeshRendererTypes() {
    RegisterClass<MeshFilter, Component>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    RegisterClass<MeshRenderer, Renderer>("MeshRenderer")
        .Field("sharedMaterial", &MeshRenderer::sharedMaterial);
}

} // namespace platform
