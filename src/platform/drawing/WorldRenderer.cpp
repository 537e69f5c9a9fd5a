#include "platform/drawing/WorldRenderer.h"

#include "platform/drawing/Camera.h"
#include "platform/drawing/OverlayPass.h"
#include "platform/drawing/Redraw.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/SortingLayer.h"
#include "platform/drawing/Texture.h"
#include "platform/object/SceneObject.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

static_assert(sizeof(ScreenVertex) == 8 * sizeof(float), "vertices are compared as bytes");

bool Empty(const Rect& viewport) {
    return viewport.width <= 0.0f || viewport.height <= 0.0f;
}

} // namespace

void WorldRenderer::Draw() {
    const bool requested = Redraw::Take();
    Texture::ReleaseUndrawn();
    const glm::ivec2 size = _backend.BeginFrame();
    Screen::SetSize(size.x, size.y);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Where no camera clears, the screen shows black rather than what an older frame left.
    const bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* camera) {
        return camera->clearBackground && camera->rect.x <= 0.0f && camera->rect.y <= 0.0f &&
               camera->rect.x + camera->rect.width >= 1.0f && camera->rect.y + camera->rect.height >= 1.0f;
    });
    _current.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Collect(*cameras[i], _current[i]);
    }
    bool overlaysChanged = false;
    for (OverlayPass* pass : OverlayPass::passes()) {
        overlaysChanged = pass->Prepare(size) || overlaysChanged;
    }
    bool same = _drawnBefore && !requested && !overlaysChanged && size == _size && covered == _covered &&
                _current.size() == _previous.size();
    for (std::size_t i = 0; i < _current.size() && same; ++i) {
        same = SameSetting(_current[i], _previous[i]) &&
               _current[i].drawn.size() == _previous[i].drawn.size() &&
               UnchangedPrefix(_current[i], &_previous[i]) == _current[i].drawn.size();
    }
    _changed = !same;
    if (same) {
        // The layers drawn last stay good for the next frame.
        for (std::size_t i = 0; i < _current.size(); ++i) {
            _current[i].layered = _previous[i].layered;
        }
        std::swap(_current, _previous);
        _backend.RepeatFrame();
        return;
    }
    if (!covered) {
        const Rect whole{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
        _backend.SetViewport(whole);
        _backend.Clear(Color::black(), whole);
    }
    const bool comparable = _drawnBefore && size == _size;
    for (std::size_t i = 0; i < _current.size(); ++i) {
        const CameraFrame* previous = comparable && i < _previous.size() ? &_previous[i] : nullptr;
        DrawCamera(i, _current[i], previous);
    }
    const Rect whole{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    for (OverlayPass* pass : OverlayPass::passes()) {
        _backend.SetViewport(whole);
        pass->Draw(_backend);
    }
    for (std::size_t slot = _current.size(); slot < _layerSlots; ++slot) {
        _backend.ReleaseLayer(static_cast<int>(slot));
    }
    _layerSlots = _current.size();
    _backend.EndFrame();
    std::swap(_current, _previous);
    _size = size;
    _covered = covered;
    _drawnBefore = true;
}

void WorldRenderer::Collect(const Camera& camera, CameraFrame& frame) {
    frame.camera = &camera;
    frame.viewport = camera.pixelRect();
    frame.clears = camera.clearBackground;
    frame.background = camera.backgroundColor;
    frame.drawn.clear();
    frame.vertices.clear();
    frame.indices.clear();
    frame.layered = 0;
    if (Empty(frame.viewport)) {
        return;
    }
    const CameraView view(camera);
    _items.clear();
    std::size_t sequence = 0;
    for (const Renderer* renderer : Renderer::enabledRenderers()) {
        const int layerBit = 1 << (renderer->sceneObject().layer() & 31);
        if ((camera.cullingMask & layerBit) == 0) {
            continue;
        }
        const glm::vec3 at = view.WorldToCameraPoint(renderer->transform().position());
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
        item.renderer->Emit(_batch, view);
        if (!_batch.indices.empty()) {
            Project(view, frame);
        }
    }
    // Holds no picture past the frame, so an undrawn one can be freed.
    _batch.Clear();
}

void WorldRenderer::Project(const CameraView& view, CameraFrame& frame) {
    const Camera& camera = view.camera();
    Drawn drawn{_batch.picture, frame.vertices.size(), _batch.vertices.size(), frame.indices.size(), 0};
    _cameraSpace.resize(_batch.vertices.size());
    for (std::size_t i = 0; i < _batch.vertices.size(); ++i) {
        _cameraSpace[i] = view.WorldToCameraPoint(_batch.vertices[i].position);
        frame.vertices.push_back(
            {view.projection().ToScreen(_cameraSpace[i]), _batch.vertices[i].color, _batch.vertices[i].uv});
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
            frame.indices.insert(frame.indices.end(), _batch.indices.begin() + static_cast<std::ptrdiff_t>(i),
                                 _batch.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    drawn.indexCount = frame.indices.size() - drawn.firstIndex;
    if (drawn.indexCount == 0) {
        frame.vertices.resize(drawn.firstVertex);
        return;
    }
    frame.drawn.push_back(std::move(drawn));
}

void WorldRenderer::DrawCamera(std::size_t slot, CameraFrame& frame, const CameraFrame* previous) {
    const int layer = static_cast<int>(slot);
    if (Empty(frame.viewport)) {
        _backend.ReleaseLayer(layer);
        return;
    }
    _backend.SetViewport(frame.viewport);
    if (!frame.clears) {
        // A camera drawn over others has nothing of its own below its renderers to keep.
        _backend.ReleaseLayer(layer);
        DrawRange(frame, 0, frame.drawn.size());
        return;
    }
    const std::size_t unchanged = UnchangedPrefix(frame, previous);
    const std::size_t kept = unchanged > 0 ? previous->layered : 0;
    if (kept > 0 && kept == unchanged) {
        _backend.DrawLayer(layer, frame.viewport);
        frame.layered = kept;
    } else if (unchanged > 0 && _backend.BeginLayer(layer)) {
        _backend.SetViewport(frame.viewport);
        _backend.Clear(frame.background, frame.viewport);
        DrawRange(frame, 0, unchanged);
        _backend.EndLayer();
        _backend.SetViewport(frame.viewport);
        _backend.DrawLayer(layer, frame.viewport);
        frame.layered = unchanged;
    } else {
        _backend.ReleaseLayer(layer);
        _backend.Clear(frame.background, frame.viewport);
    }
    DrawRange(frame, frame.layered, frame.drawn.size());
}

void WorldRenderer::DrawRange(const CameraFrame& frame, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last;) {
        const Drawn& start = frame.drawn[i];
        _runIndices.clear();
        std::size_t j = i;
        for (; j < last && frame.drawn[j].picture == start.picture; ++j) {
            const Drawn& drawn = frame.drawn[j];
            const int offset = static_cast<int>(drawn.firstVertex - start.firstVertex);
            for (std::size_t k = drawn.firstIndex; k < drawn.firstIndex + drawn.indexCount; ++k) {
                _runIndices.push_back(frame.indices[k] + offset);
            }
        }
        const Drawn& end = frame.drawn[j - 1];
        const std::span<const ScreenVertex> vertices(frame.vertices.data() + start.firstVertex,
                                                     end.firstVertex + end.vertexCount - start.firstVertex);
        _backend.DrawTriangles(start.picture, vertices, _runIndices);
        i = j;
    }
}

bool WorldRenderer::SameSetting(const CameraFrame& a, const CameraFrame& b) {
    return a.camera == b.camera && a.viewport == b.viewport && a.clears == b.clears &&
           a.background == b.background;
}

bool WorldRenderer::SameDrawn(const CameraFrame& a, std::size_t i, const CameraFrame& b, std::size_t j) {
    const Drawn& x = a.drawn[i];
    const Drawn& y = b.drawn[j];
    return x.picture == y.picture && x.vertexCount == y.vertexCount && x.indexCount == y.indexCount &&
           std::memcmp(a.vertices.data() + x.firstVertex, b.vertices.data() + y.firstVertex,
                       x.vertexCount * sizeof(ScreenVertex)) == 0 &&
           std::memcmp(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex,
                       x.indexCount * sizeof(int)) == 0;
}

std::size_t WorldRenderer::UnchangedPrefix(const CameraFrame& frame, const CameraFrame* previous) {
    if (previous == nullptr || !SameSetting(frame, *previous)) {
        return 0;
    }
    const std::size_t count = std::min(frame.drawn.size(), previous->drawn.size());
    std::size_t unchanged = 0;
    while (unchanged < count && SameDrawn(frame, unchanged, *previous, unchanged)) {
        ++unchanged;
    }
    return unchanged;
}

} // namespace platform
