#pragma once

#include "platform/drawing/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace platform::headless {

/// The null backend: draws nothing and records every call of the last frame drawn, for tests that
/// check what was drawn and in which order. Without vertices kept, it counts frames only.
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

    explicit RecordingRenderBackend(glm::ivec2 size = {1280, 720}, bool keepsCalls = true)
        : _size(size), _keepsCalls(keepsCalls) {}
    void SetSize(glm::ivec2 size) { _size = size; }

    glm::ivec2 BeginFrame() override;
    void SetViewport(const Rect& pixels) override;
    void Clear(const Color& color, const Rect& pixels) override;
    void DrawTriangles(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                       std::span<const int> indices) override;
    void EndFrame() override;
    void RepeatFrame() override { ++_repeatedFrames; }

    /// The calls of the last frame drawn (a repeated frame draws none and keeps them).
    const std::vector<Call>& calls() const { return _calls; }
    /// The triangle calls only.
    std::vector<const Call*> drawCalls() const;
    /// Frames drawn, and frames that were the same as the last and were not drawn.
    int frames() const { return _frames; }
    int repeatedFrames() const { return _repeatedFrames; }

private:
    glm::ivec2 _size;
    bool _keepsCalls;
    std::vector<Call> _drawing;
    std::vector<Call> _calls;
    int _frames = 0;
    int _repeatedFrames = 0;
};

} // namespace platform::headless
