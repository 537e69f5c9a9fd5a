#pragma once

#include <cstdint>

struct AVFrame;
struct SwsContext;

namespace platform {

/// Turns decoded pictures into RGBA rows at the size they are shown, written straight into the
/// caller's buffer. One per stream; its set-up is kept while the sizes and formats stay the same
/// (the scaler's own threads cost more to set up than a short video's pictures gain from them).
class VideoConverter {
public:
    VideoConverter() = default;
    ~VideoConverter();
    VideoConverter(const VideoConverter&) = delete;
    VideoConverter& operator=(const VideoConverter&) = delete;

    /// Writes `width` by `height` RGBA pixels, rows `width` * 4 bytes apart; false when the
    /// picture cannot be converted.
    bool Convert(const AVFrame& picture, int width, int height, std::uint8_t* rgba);

private:
    bool Prepare(const AVFrame& picture, int width, int height);

    SwsContext* _context = nullptr;
    int _fromWidth = 0;
    int _fromHeight = 0;
    int _fromFormat = -1;
    int _toWidth = 0;
    int _toHeight = 0;
};

} // namespace platform
