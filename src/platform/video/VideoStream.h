#pragma once

#include "platform/audio/AudioClip.h"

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

/// One decoded picture of a video, rows from the top, at its time stamp, at the size it is shown.
struct VideoFrame {
    double time = 0.0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A local video file decoded on worker threads of its own: its sound whole when it opens (a
/// promotion's few seconds; longer sound is cut at `LongestSound`), its pictures a few at a time
/// into a small bounded queue, so memory stays flat however long the video is. Pictures are
/// converted beside the decoding, straight to the size they are shown at, into buffers handed
/// back and used again, so playing allocates nothing. A file that is damaged or cut short ends the stream
/// with an error; it never hangs the reader.
class VideoStream {
public:
    static constexpr std::size_t QueuedFrames = 4;
    /// Decoded pictures waiting for their conversion.
    static constexpr std::size_t DecodedAhead = 2;
    static constexpr double LongestSound = 600.0;
    /// Larger pictures are refused rather than decoded.
    static constexpr int LargestSide = 4096;

    explicit VideoStream(std::string path);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    /// The file is open and its first picture is queued, or it failed.
    bool opened() const;
    /// The sound is decoded, or there is none; it comes a little after the first picture.
    bool soundDecoded() const;
    /// Set once decoding failed; the stream then yields nothing more.
    std::optional<std::string> error() const;
    /// Once opened: why the file would not play (it does not open, or no picture of it
    /// decodes); empty when it would.
    std::optional<std::string> unplayable() const;
    /// Decoding reached the end of the file and every picture was taken.
    bool ended() const;
    /// The video's own size.
    int width() const;
    int height() const;
    /// The size pictures are converted to from the next one on (the video's own until set);
    /// clamped to 1 .. `LargestSide` a side.
    void SetOutputSize(int width, int height);
    /// Null when the video has no sound, or until it is decoded.
    std::shared_ptr<const AudioSamples> sound() const;

    /// Takes the queued pictures due at `time` and keeps the last into `frame`, whose old pixels
    /// go back to be used again; how many were taken (those before the last were due too late to
    /// be shown).
    int TakeDue(double time, VideoFrame& frame);
    /// Starts again from the first picture.
    void Rewind();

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
