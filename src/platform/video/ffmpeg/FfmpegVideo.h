#pragma once

#include "platform/video/VideoDecoding.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct AVFrame;

namespace platform {

/// Decodes a video with FFmpeg, for `VideoStream` (which says what each call does). Built into
/// the decoding module, so the game loads FFmpeg and the many libraries under it only when a
/// video plays.
class FfmpegVideo final : public VideoDecoding {
public:
    explicit FfmpegVideo(std::string path);
    ~FfmpegVideo() override;
    FfmpegVideo(const FfmpegVideo&) = delete;
    FfmpegVideo& operator=(const FfmpegVideo&) = delete;

    bool opened() const override;
    bool soundDecoded() const override;
    std::optional<std::string> error() const override;
    std::optional<std::string> unplayable() const override;
    bool ended() const override;
    int width() const override;
    int height() const override;
    void SetOutputSize(int width, int height) override;
    std::shared_ptr<const AudioSamples> sound() const override;
    int TakeDue(double time, VideoFrame& frame) override;
    void Rewind() override;

private:
    struct Decoded {
        AVFrame* picture = nullptr;
        double time = 0.0;
    };

    /// Reads and decodes; the pictures go to the conversion.
    void Run();
    /// Converts decoded pictures into the queue, beside the decoding.
    void ConvertPictures();
    /// Frees the pictures waiting for conversion; under the lock.
    void ForgetDecoded();
    /// Copies the state the main thread asks for each frame into `_shown`; under the lock.
    void Publish();
    void Fail(std::string reason);

    std::string _path;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<VideoFrame> _queue;
    std::deque<Decoded> _decoded;
    /// Counts rewinds, so a picture converted across one is dropped.
    std::uint64_t _generation = 0;
    bool _converting = false;
    std::vector<std::vector<std::uint8_t>> _spare;
    std::shared_ptr<const AudioSamples> _sound;
    std::optional<std::string> _error;
    int _width = 0;
    int _height = 0;
    int _outputWidth = 0;
    int _outputHeight = 0;
    bool _opened = false;
    bool _soundDecoded = false;
    /// Read by the sound's decoding, which takes no lock.
    std::atomic<bool> _quit = false;
    bool _decodedAll = false;
    bool _rewind = false;
    bool _stopping = false;
    /// Read every frame without the lock, so the main thread does not hold the workers up.
    struct Shown {
        std::atomic<bool> opened = false;
        std::atomic<bool> soundDecoded = false;
        std::atomic<bool> failed = false;
        std::atomic<bool> ended = false;
        std::atomic<double> nextTime = std::numeric_limits<double>::infinity();
    };
    Shown _shown;
    std::thread _worker;
    std::thread _converter;
};

} // namespace platform
