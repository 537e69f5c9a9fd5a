#include "platform/drawing/WorldRenderer.h"

#include "platform/drawing/Camera.h"
#include "platform/drawing/OverlayPass.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/SortingLayer.h"
#include "platform/object/SceneObject.h"

#include <algorithm>

namespace platform {

void WorldRenderer::Draw() {
    const glm::ivec2 size = _backend.BeginFrame();
    Screen::SetSize(size.x, size.y);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Where no camera clears, the screen shows black rather than what an older frame left.
    const bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* camera) {
        return camera->clearBackground && camera->rect.x <= 0.0f && camera->rect.y <= 0.0f &&
               camera->rect.x + camera->rect.width >= 1.0f && camera->rect.y + camera->rect.height >= 1.0f;
    });
    if (!covered) {
        const Rect whole{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
        _backend.SetViewport(whole);
        _backend.Clear(Color::black(), whole);
    }
    for (const Camera* camera : cameras) {
        DrawCamera(*camera);
    }
    const Rect whole{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    for (OverlayPass* pass : OverlayPass::passes()) {
        _backend.SetViewport(whole);
        pass->Draw(_backend, size);
    }
    _backend.EndFrame();
}

void WorldRenderer::DrawCamera(const Camera& camera) {
    const Rect viewport = camera.pixelRect();
    if (viewport.width <= 0.0f || viewport.height <= 0.0f) {
        return;
    }
    _backend.SetViewport(viewport);
    if (camera.clearBackground) {
        _backend.Clear(camera.backgroundColor, viewport);
    }
    const glm::mat4 worldToCamera = camera.worldToCameraMatrix();
    _projection = camera.projection();
    _items.clear();
    std::size_t sequence = 0;
    for (const Renderer* renderer : Renderer::enabledRenderers()) {
        const int layerBit = 1 << (renderer->sceneObject().layer() & 31);
        if ((camera.cullingMask & layerBit) == 0) {
            continue;
        }
        const glm::vec3 at = glm::vec3(worldToCamera * glm::vec4(renderer->transform().position(), 1.0f));
        _items.push_back({renderer, SortingLayer::GetLayerValueFromName(renderer->sortingLayerName),
                          renderer->sortingOrder, at.z, sequence++});
    }
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.sequence < b.sequence;
    });
    for (const Item& item : _items) {
        _batch.Clear();
        item.renderer->Emit(_batch, camera);
        if (!_batch.indices.empty()) {
            Project(camera, worldToCamera);
        }
    }
    Flush();
}

void WorldRenderer::Project(const Camera& camera, const glm::mat4& worldToCamera) {
    if (_batch.picture != _pendingPicture) {
        Flush();
        _pendingPicture = _batch.picture;
    }
    _cameraSpace.resize(_batch.vertices.size());
    for (std::size_t i = 0; i < _batch.vertices.size(); ++i) {
        _cameraSpace[i] = glm::vec3(worldToCamera * glm::vec4(_batch.vertices[i].position, 1.0f));
    }
    const int first = static_cast<int>(_pendingVertices.size());
    for (std::size_t i = 0; i < _batch.vertices.size(); ++i) {
        _pendingVertices.push_back(
            {_projection.ToScreen(_cameraSpace[i]), _batch.vertices[i].color, _batch.vertices[i].uv});
    }
    // Triangles reaching in front of the near plane or past the far one are left out whole.
    const std::size_t count = _batch.indices.size() / 3 * 3;
    for (std::size_t i = 0; i < count; i += 3) {
        bool inside = true;
        for (std::size_t k = 0; k < 3 && inside; ++k) {
            const int index = _batch.indices[i + k];
            if (index < 0 || static_cast<std::size_t>(index) >= _cameraSpace.size()) {
                inside = false;
                break;
            }
            const float z = _cameraSpace[static_cast<std::size_t>(index)].z;
            inside = z >= camera.nearClipPlane && z <= camera.farClipPlane;
        }
        if (inside) {
            for (std::size_t k = 0; k < 3; ++k) {
                _pendingIndices.push_back(first + _batch.indices[i + k]);
            }
        }
    }
}

void WorldRenderer::Flush() {
    if (!_pendingIndices.empty()) {
        _backend.DrawTriangles(_pendingPicture, _pendingVertices, _pendingIndices);
    }
    _pendingVertices.clear();
    _pendingIndices.clear();
    _pendingPicture.reset();
}

} // namespace platform
