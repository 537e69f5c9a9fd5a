#pragma once

#include "platform/drawing/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace platform::headless {

/// The null backend: draws nothing and records every call of the last frame, for tests that
/// check what was drawn and in which order.
class RecordingRenderBackend final : public RenderBackend {
public:
    struct Call {
        enum class Kind { Viewport, Clear, Triangles };
        Kind kind = Kind::Triangles;
        Rect rect;
        Color color;
        /// Zero when drawn without a picture.
        std::uint64_t pictureId = 0;
        std::vector<ScreenVertex> vertices;
        std::vector<int> indices;
    };

    explicit RecordingRenderBackend(glm::ivec2 size = {1280, 720}) : _size(size) {}
    void SetSize(glm::ivec2 size) { _size = size; }

    glm::ivec2 BeginFrame() override;
    void SetViewport(const Rect& pixels) override;
    void Clear(const Color& color, const Rect& pixels) override;
    void DrawTriangles(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                       std::span<const int> indices) override;
    void EndFrame() override { ++_frames; }

    const std::vector<Call>& calls() const { return _calls; }
    /// The triangle calls only.
    std::vector<const Call*> drawCalls() const;
    int frames() const { return _frames; }

private:
    glm::ivec2 _size;
    std::vector<Call> _calls;
    int _frames = 0;
};

} // namespace platform::headless
