/*
 * Turns the drawing calls of a frame into a list that can be read back, in the order they came.
 * The drawing methods append to one list, and EndFrame swaps it with the finished one that
 * drawCalls filters, so a reader sees a complete frame and not the one under way.
 */
#include "platform/drawing/headless/RecordingRenderBackend.h"

namespace platform::headless {

glm::ivec2 RecordingRenderBackend::BeginFrame() {
    _drawing.clear();
    return _size;
}

void RecordingRenderBackend::SetViewport(const Rect& pixels) {
    if (!_keepsCalls) {
        return;
    }
    Call call;
    call.kind = Call::Kind::Viewport;
    call.rect = pixels;
    _drawing.push_back(std::move(call));
}

void RecordingRenderBackend::Clear(const Color& color, const Rect& pixels) {
    if (!_keepsCalls) {
        return;
    }
    Call call;
    call.kind = Call::Kind::Clear;
    call.rect = pixels;
    call.color = color;
    _drawing.push_back(std::move(call));
}

void RecordingRenderBackend::DrawTriangles(const std::shared_ptr<Picture>& picture,
                                           std::span<const ScreenVertex> vertices,
                                           std::span<const int> indices) {
    if (!_keepsCalls) {
        return;
    }
    Call call;
    call.pictureId = picture != nullptr ? picture->id() : 0;
    call.vertices.assign(vertices.begin(), vertices.end());
    call.indices.assign(indices.begin(), indices.end());
    _drawing.push_back(std::move(call));
}

void RecordingRenderBackend::EndFrame() {
    // The swap copies nothing, but it leaves the previous frame's calls in _drawing until
    // BeginFrame clears them; without that clear, two frames would mix.
    std::swap(_calls, _drawing);
    ++_frames;
}

// The pointers reach into the recorded list: the BeginFrame after the next EndFrame destroys what
// they point to.
std::vector<const RecordingRenderBackend::Call*> RecordingRenderBackend::drawCalls() const {
    std::vector<const Call*> result;
    for (const Call& call : _calls) {
        if (call.kind == Call::Kind::Triangles) {
            result.push_back(&call);
        }
    }
    return result;
}

} // namespace platform::headless
