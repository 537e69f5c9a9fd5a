/*
 * Draws one frame per call and does as little of it as the last frame allows. Renderers are sorted
 * and projected into a list of screen-space items for each camera, and these lists are compared
 * with those of the last frame, which are kept by swapping the two sets at the end. The comparison
 * decides whether the frame is repeated, drawn in a few rectangles or drawn whole. A layer belongs
 * to a camera's slot, and the count of leading items it holds is carried from frame to frame, so
 * lists, counts and backend layers have to change together.
 */
#include "platform/drawing/WorldRenderer.h"

#include "platform/drawing/Camera.h"
#include "platform/drawing/ChangedRegions.h"
#include "platform/drawing/Occluder.h"
#include "platform/drawing/OverlayPass.h"
#include "platform/drawing/Redraw.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/SortingLayer.h"
#include "platform/drawing/Texture.h"
#include "platform/object/SceneObject.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Negative sizes count as empty too, which lets callers pass the result of a subtraction
// unchecked.
bool Empty(const Rect& viewport) {
    return viewport.width <= 0.0f || viewport.height <= 0.0f;
}

// High is never let below low, so rectangles that do not meet give a zero size instead of a
// negative one. For x 0 to 10 against x 20 to 25, low is 20 and high is raised from 10 to 20, so
// the width is 0 and Empty() holds.
Rect Intersection(const Rect& a, const Rect& b) {
    const glm::vec2 low = glm::max(a.min(), b.min());
    const glm::vec2 high = glm::max(low, glm::min(a.max(), b.max()));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// With a pixel to spare, for the backend's rounding of corners.
bool Overlap(const Rect& bounds, const Rect& region) {
    // An item ending at x 99.5 still counts as reaching a region that starts at 100, since 99.5 is
    // not below 99. An item taken in needlessly costs a little drawing; one missed would leave a
    // hole.
    return bounds.x <= region.x + region.width + 1.0f && bounds.x + bounds.width >= region.x - 1.0f &&
           bounds.y <= region.y + region.height + 1.0f && bounds.y + bounds.height >= region.y - 1.0f;
}

} // namespace

// The steps depend on their order: lists are collected before they are compared, the comparison
// fills the regions that choose the way of drawing, and the swap comes last because both ways of
// drawing still read the previous frame.
void WorldRenderer::Draw() {
    const bool requested = Redraw::Take();
    Texture::ReleaseUndrawn();
    const glm::ivec2 size = _backend.BeginFrame();
    Screen::SetSize(size.x, size.y);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Where no camera clears, the screen shows black rather than what an older frame left.
    const bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* camera) {
        // One clearing camera must span the whole screen by itself. Two that fill a half each do
        // not count, and the screen is then cleared to black beneath them.
        return camera->clearBackground && camera->rect.x <= 0.0f && camera->rect.y <= 0.0f &&
               camera->rect.x + camera->rect.width >= 1.0f && camera->rect.y + camera->rect.height >= 1.0f;
    });
    _current.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // The index alone is not enough: when a camera is added or removed, another one may stand
        // at this place, and its order would be no guide for sorting.
        const CameraFrame* previous =
            i < _previous.size() && _previous[i].camera == cameras[i] ? &_previous[i] : nullptr;
        Collect(*cameras[i], _current[i], previous);
    }
    _overlay.Clear();
    for (OverlayPass* pass : OverlayPass::passes()) {
        pass->Collect(size, _overlay);
    }
    const bool comparable = FindChanges(requested, size, covered);
    // A frame that cannot be compared counts as changed even though its region list is empty.
    _changed = !comparable || !_regions.empty();
    if (!_changed) {
        // Nothing shown changed: the picture stays, and so do the layers that still hold the
        // very items drawn now.
        for (std::size_t i = 0; i < _current.size(); ++i) {
            // Indexing the previous frames is valid here because a comparable frame has as many
            // cameras as the last one. A layer is kept or dropped as one: with 5 items in it and
            // only 3 still unchanged, the count becomes 0 and the layer is released.
            const std::size_t kept = _previous[i].layered;
            _current[i].layered = kept <= UnchangedPrefix(_current[i], &_previous[i]) ? kept : 0;
            if (kept > 0 && _current[i].layered == 0) {
                _backend.ReleaseLayer(static_cast<int>(i));
            }
        }
        _backend.RepeatFrame();
    } else if (comparable && _backend.KeepsFrame() &&
               ChangedRegions::Area(_regions) <=
                   LargestPartialShare * static_cast<float>(size.x) * static_cast<float>(size.y)) {
        // At 1280 by 720 the limit is 460800 pixels, and changes of exactly that area still take
        // this path.
        DrawPartial(covered);
    } else {
        // Cleared so that lastRegions() reports a whole drawing, also when regions were found but
        // covered too much.
        _regions.clear();
        DrawWhole(size, covered);
    }
    // Swapping rather than copying keeps the allocated lists for reuse. What is now in the current
    // set is two frames old, which is why collecting starts by clearing it.
    std::swap(_current, _previous);
    std::swap(_overlay, _overlayShown);
    _size = size;
    _covered = covered;
    _drawnBefore = true;
}

bool WorldRenderer::FindChanges(bool requested, glm::ivec2 size, bool covered) {
    _changes.clear();
    _regions.clear();
    // The size check on the camera lists also guards the loop below, which reads both by the same
    // index.
    if (!_drawnBefore || requested || size != _size || covered != _covered ||
        _current.size() != _previous.size()) {
        return false;
    }
    for (std::size_t i = 0; i < _current.size(); ++i) {
        const CameraFrame& frame = _current[i];
        // A moved camera shifts the items it projects, so looking for separate changed rectangles
        // would gain little.
        if (!SameSetting(frame, _previous[i]) || !SameView(frame, _previous[i])) {
            return false;
        }
        // Changes of all cameras gather in one list, so the place where this camera's begin is
        // remembered and the clipping leaves those of earlier cameras alone.
        const std::size_t first = _changes.size();
        frame.list.AddChanges(_previous[i].list, _changes);
        // A camera draws nothing outside its viewport.
        for (std::size_t k = first; k < _changes.size(); ++k) {
            _changes[k] = Intersection(_changes[k], frame.viewport);
        }
    }
    // Overlay items are not bound to a camera's viewport, so their changes go in unclipped.
    _overlay.AddChanges(_overlayShown, _changes);
    _regions = ChangedRegions::Cover(_changes, size);
    return true;
}

void WorldRenderer::DrawWhole(glm::ivec2 size, bool covered) {
    const Rect whole{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    if (!covered) {
        _backend.SetViewport(whole);
        _backend.Clear(Color::black(), whole);
    }
    // Weaker than the test in FindChanges: after a redraw request or a camera movement a layer may
    // still serve, as its items are compared one camera at a time. After a change of size none is
    // reused.
    const bool comparable = _drawnBefore && size == _size;
    for (std::size_t i = 0; i < _current.size(); ++i) {
        const CameraFrame* previous = comparable && i < _previous.size() ? &_previous[i] : nullptr;
        DrawCamera(i, _current[i], previous);
    }
    _backend.SetViewport(whole);
    DrawRange(_overlay, 0, nullptr);
    // Slots of cameras that are gone are released: after a frame with 3 cameras, a frame with 1
    // releases slots 1 and 2. Doing it only here is enough, because a change in the number of
    // cameras always leads to a whole drawing.
    for (std::size_t slot = _current.size(); slot < _layerSlots; ++slot) {
        _backend.ReleaseLayer(static_cast<int>(slot));
    }
    _layerSlots = _current.size();
    _backend.EndFrame();
}

void WorldRenderer::DrawPartial(bool covered) {
    // A layer that holds no more than the unchanged items still serves; one holding an item that
    // changed is made again, since each later frame copies from it.
    for (std::size_t i = 0; i < _current.size(); ++i) {
        CameraFrame& frame = _current[i];
        const int slot = static_cast<int>(i);
        const std::size_t kept = _previous[i].layered;
        const std::size_t unchanged = UnchangedPrefix(frame, &_previous[i]);
        // Without an own background, a visible area or an unchanged first item, there is nothing a
        // layer could hold.
        if (!frame.clears || Empty(frame.viewport) || unchanged == 0) {
            _backend.ReleaseLayer(slot);
        } else if (kept > 0 && kept <= unchanged) {
            // A layer shorter than the unchanged part is good enough: with 3 items kept and 8
            // unchanged, the items from the fourth on are drawn over it inside the regions.
            frame.layered = kept;
        } else if (_backend.BeginLayer(slot)) {
            _backend.SetViewport(frame.viewport);
            _backend.Clear(frame.background, frame.viewport);
            DrawRange(frame.list, 0, nullptr, unchanged);
            _backend.EndLayer();
            frame.layered = unchanged;
        }
    }
    for (const Rect& region : _regions) {
        std::size_t occluder = 0;
        Rect inner;
        if (!FindOccluder(region, occluder, inner)) {
            DrawRegion(region, covered);
            continue;
        }
        // Under an opaque picture nothing shows: around it the region is drawn whole, inside it
        // only from the picture up.
        const Rect around[] = {
            {region.x, region.y, region.width, inner.y - region.y},
            {region.x, inner.y + inner.height, region.width,
             region.y + region.height - inner.y - inner.height},
            {region.x, inner.y, inner.x - region.x, inner.height},
            {inner.x + inner.width, inner.y, region.x + region.width - inner.x - inner.width, inner.height},
        };
        // For a region of 100 by 100 at the origin and an inner part of 80 by 80 at (10, 10), the
        // pieces are 100 by 10 above and below and 10 by 80 at the left and right. With the 6400
        // pixels inside they make up the 10000 without overlapping. A side the picture reaches
        // gives an empty piece.
        for (const Rect& piece : around) {
            if (!Empty(piece)) {
                DrawRegion(piece, covered);
            }
        }
        _backend.SetViewport(inner);
        // Starts at the opaque item itself, so cameras and lower overlay items are skipped here.
        DrawRange(_overlay, occluder, &inner);
    }
    _backend.EndPartialFrame(_regions);
}

// Items are handed over whole even where they reach past the region, so the viewport has to be
// narrowed before each group of them is drawn.
void WorldRenderer::DrawRegion(const Rect& region, bool covered) {
    if (!covered) {
        _backend.SetViewport(region);
        _backend.Clear(Color::black(), region);
    }
    for (std::size_t i = 0; i < _current.size(); ++i) {
        const CameraFrame& frame = _current[i];
        const Rect clip = Intersection(frame.viewport, region);
        if (Empty(clip)) {
            continue;
        }
        _backend.SetViewport(clip);
        // The layer already contains the background, so it replaces the clear as well as its first
        // items.
        if (frame.layered > 0) {
            _backend.DrawLayer(static_cast<int>(i), clip);
        } else if (frame.clears) {
            _backend.Clear(frame.background, clip);
        }
        DrawRange(frame.list, frame.layered, &clip);
    }
    // The camera loop may have left a narrower viewport, while the overlay has to fill the whole
    // region.
    _backend.SetViewport(region);
    DrawRange(_overlay, 0, &region);
}

// Searches from the last drawn item down, and goes on below a cover that is too small. The two
// results are written only when true is returned. In a region of 100 by 100, a cover of 80 by 80
// passes (12800 against 10000) and one of 60 by 60 does not (7200).
bool WorldRenderer::FindOccluder(const Rect& region, std::size_t& item, Rect& inner) const {
    const std::vector<DrawList::Item>& items = _overlay.items();
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!Overlap(items[i].bounds, region)) {
            continue;
        }
        if (const auto cover = OpaqueCover(_overlay, items[i])) {
            const Rect shared = Intersection(*cover, region);
            // Worth it only when it hides most of the region.
            if (shared.width * shared.height * 2.0f >= region.width * region.height) {
                item = i;
                inner = shared;
                return true;
            }
        }
    }
    return false;
}

// Fills a reused frame, so the list and the layer count are reset before the early return for an
// empty viewport.
void WorldRenderer::Collect(const Camera& camera, CameraFrame& frame, const CameraFrame* previous) {
    frame.camera = &camera;
    frame.viewport = camera.pixelRect();
    frame.clears = camera.clearBackground;
    frame.background = camera.backgroundColor;
    frame.list.Clear();
    frame.layered = 0;
    if (Empty(frame.viewport)) {
        return;
    }
    const CameraView view(camera);
    frame.worldToCamera = view.worldToCamera();
    frame.projection = view.projection();
    _items.clear();
    std::size_t sequence = 0;
    for (const Renderer* renderer : Renderer::enabledRenderers()) {
        // The mask keeps the shift within the 32 bits of the culling mask: layer 5 gives bit value
        // 32, and 33 wraps round to layer 1.
        const int layerBit = 1 << (renderer->sceneObject().layer() & 31);
        if ((camera.cullingMask & layerBit) == 0) {
            continue;
        }
        const glm::vec3 at = view.WorldToCameraPoint(renderer->transform().position());
        // The sequence number equals the item's index until sorting, which Sort relies on to look
        // items up. It counts only renderers that passed the mask.
        _items.push_back({renderer, SortingLayer::GetLayerValueFromName(renderer->sortingLayerName),
                          renderer->sortingOrder, at.z, sequence++});
    }
    Sort(frame, previous);
    for (const Item& item : _items) {
        _batch.Clear();
        item.renderer->Emit(_batch, view);
        // A renderer that emitted nothing gets no list item but keeps its place in the order, so
        // the order can be longer than the list.
        if (!_batch.indices.empty()) {
            Project(view, frame);
        }
    }
    // Holds no picture past the frame, so an undrawn one can be freed.
    _batch.Clear();
}

// Expects the items still in collected order, with each sequence number equal to its index. A
// previous order of 2, 0, 1 is tried by taking items 2, 0 and 1 in turn; if they are still sorted,
// that arrangement is used as it is.
void WorldRenderer::Sort(CameraFrame& frame, const CameraFrame* previous) {
    const auto before = [](const Item& a, const Item& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        // The farther item comes first, so nearer ones are painted over it. Equal distances fall
        // back to the sequence, which keeps ties from changing places between frames.
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.sequence < b.sequence;
    };
    // Frames mostly keep their order, and checking it is linear where sorting is not. The order
    // is total, so one that holds is the sorted one whatever joined or left in between.
    bool sorted = false;
    // Equal length is what makes the lookup valid: the stored places run from 0 to the length less
    // one, each once.
    if (previous != nullptr && previous->order.size() == _items.size()) {
        _sorted.clear();
        for (const std::uint32_t place : previous->order) {
            _sorted.push_back(_items[place]);
        }
        sorted = std::is_sorted(_sorted.begin(), _sorted.end(), before);
    }
    if (sorted) {
        std::swap(_items, _sorted);
    } else {
        std::sort(_items.begin(), _items.end(), before);
    }
    frame.order.resize(_items.size());
    for (std::size_t i = 0; i < _items.size(); ++i) {
        frame.order[i] = static_cast<std::uint32_t>(_items[i].sequence);
    }
}

void WorldRenderer::Project(const CameraView& view, CameraFrame& frame) {
    const Camera& camera = view.camera();
    DrawList& list = frame.list;
    // The indices added below count from this item's first vertex, not from the start of the list;
    // DrawRange shifts them when it joins items.
    list.Begin(_batch.picture, _batch.surface);
    _cameraSpace.resize(_batch.vertices.size());
    for (std::size_t i = 0; i < _batch.vertices.size(); ++i) {
        _cameraSpace[i] = view.WorldToCameraPoint(_batch.vertices[i].position);
        list.vertices().push_back(
            {view.projection().ToScreen(_cameraSpace[i]), _batch.vertices[i].color, _batch.vertices[i].uv});
    }
    // Triangles reaching in front of the near plane or past the far one are left out whole.
    const std::size_t count = _batch.indices.size() / 3 * 3;
    // Steps over complete triangles only: with 8 indices, the count is 6 and the last two are
    // ignored.
    for (std::size_t i = 0; i < count; i += 3) {
        bool inside = true;
        for (std::size_t k = 0; k < 3 && inside; ++k) {
            const int index = _batch.indices[i + k];
            // A bad index drops its triangle before it can be used to read a depth.
            if (index < 0 || static_cast<std::size_t>(index) >= _cameraSpace.size()) {
                inside = false;
                break;
            }
            const float z = _cameraSpace[static_cast<std::size_t>(index)].z;
            inside = z >= camera.nearClipPlane && z <= camera.farClipPlane;
        }
        if (inside) {
            list.indices().insert(list.indices().end(),
                                  _batch.indices.begin() + static_cast<std::ptrdiff_t>(i),
                                  _batch.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    list.End();
}

// A layer whose count equals the unchanged part is copied as it is. When the part has grown or
// shrunk, say from 4 items to 6, the layer is made again with 6 and can be copied on the next
// frame. Without a layer the background is cleared and the items are drawn from the first.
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
        DrawRange(frame.list, 0, nullptr);
        return;
    }
    const std::size_t unchanged = UnchangedPrefix(frame, previous);
    // The previous frame is known to exist when the prefix is above zero, since UnchangedPrefix
    // returns 0 for a null one.
    const std::size_t kept = unchanged > 0 ? previous->layered : 0;
    if (kept > 0 && kept == unchanged) {
        _backend.DrawLayer(layer, frame.viewport);
        frame.layered = kept;
    } else if (unchanged > 0 && _backend.BeginLayer(layer)) {
        _backend.SetViewport(frame.viewport);
        _backend.Clear(frame.background, frame.viewport);
        DrawRange(frame.list, 0, nullptr, unchanged);
        _backend.EndLayer();
        // The viewport was last set for drawing into the layer, so it is set again for the screen.
        _backend.SetViewport(frame.viewport);
        _backend.DrawLayer(layer, frame.viewport);
        frame.layered = unchanged;
    } else {
        _backend.ReleaseLayer(layer);
        _backend.Clear(frame.background, frame.viewport);
    }
    DrawRange(frame.list, frame.layered, nullptr);
}

// Joins neighbouring items with the same picture into one backend call. The end is clamped to the
// list, and a start at or past it draws nothing, as happens when a layer holds the whole list.
void WorldRenderer::DrawRange(const DrawList& list, std::size_t first, const Rect* region, std::size_t last) {
    const std::vector<DrawList::Item>& items = list.items();
    last = std::min(last, items.size());
    const auto reaches = [&](const DrawList::Item& item) {
        return region == nullptr || Overlap(item.bounds, *region);
    };
    for (std::size_t i = first; i < last;) {
        if (!reaches(items[i])) {
            ++i;
            continue;
        }
        const DrawList::Item& start = items[i];
        _runIndices.clear();
        _runVertices.clear();
        std::size_t end = i;
        std::size_t j = i;
        // What does not reach the region is passed over, so the run goes on past it.
        for (; j < last; ++j) {
            const DrawList::Item& item = items[j];
            if (!reaches(item)) {
                continue;
            }
            // A surface is drawn alone.
            if (j != i && (item.picture != start.picture || item.surface || start.surface)) {
                break;
            }
            // Without a region the run is one unbroken stretch of the list's vertices, passed
            // without copying. With items starting at vertices 8 and 12, the second's indices are
            // raised by 4. With a region, skipped items would leave gaps, so vertices are copied
            // together and the offset is the number copied so far.
            const int offset = static_cast<int>(region != nullptr ? _runVertices.size()
                                                                  : item.firstVertex - start.firstVertex);
            const int* indices = list.IndicesOf(item);
            for (std::size_t k = 0; k < item.indexCount; ++k) {
                _runIndices.push_back(indices[k] + offset);
            }
            if (region != nullptr) {
                _runVertices.insert(_runVertices.end(), list.VerticesOf(item),
                                    list.VerticesOf(item) + item.vertexCount);
            }
            end = j;
        }
        const std::span<const ScreenVertex> vertices =
            region != nullptr
                ? std::span<const ScreenVertex>(_runVertices)
                : std::span<const ScreenVertex>(list.VerticesOf(start),
                                                list.VerticesOf(items[end]) + items[end].vertexCount);
        if (start.surface) {
            _backend.DrawSurface(start.picture, vertices, _runIndices);
        } else {
            _backend.DrawTriangles(start.picture, vertices, _runIndices);
        }
        // The first item of a run is always taken, so this moves on by at least one; it lands on
        // the item that broke the run or on the end.
        i = j;
    }
}

bool WorldRenderer::SameSetting(const CameraFrame& a, const CameraFrame& b) {
    return a.camera == b.camera && a.viewport == b.viewport && a.clears == b.clears &&
           a.background == b.background;
}

bool WorldRenderer::SameView(const CameraFrame& a, const CameraFrame& b) {
    const ScreenProjection& x = a.projection;
    const ScreenProjection& y = b.projection;
    return a.worldToCamera == b.worldToCamera && x.orthographic == y.orthographic &&
           x.halfHeight == y.halfHeight && x.aspect == y.aspect && x.pixels == y.pixels;
}

// The view is not compared here: items are already projected, so a camera movement shows in them.
// The setting must match because a layer also holds the background and the viewport's extent.
std::size_t WorldRenderer::UnchangedPrefix(const CameraFrame& frame, const CameraFrame* previous) {
    if (previous == nullptr || !SameSetting(frame, *previous)) {
        return 0;
    }
    return frame.list.UnchangedPrefix(previous->list);
}

} // namespace platform
