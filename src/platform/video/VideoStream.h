#pragma once

#include "platform/audio/AudioClip.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

/// One decoded picture of a video, rows from the top, at its time stamp, at the size it is shown.
struct VideoFrame {
    double time = 0.0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A local video file decoded on a worker thread of its own: its sound whole when it opens (a
/// promotion's few seconds; longer sound is cut at `LongestSound`), its pictures a few at a time
/// into a small bounded queue, so memory stays flat however long the video is. Pictures are
/// converted on the worker straight to the size they are shown at, into buffers handed back and
/// used again, so playing allocates nothing. A file that is damaged or cut short ends the stream
/// with an error; it never hangs the reader.
class VideoStream {
public:
    static constexpr std::size_t QueuedFrames = 4;
    static constexpr double LongestSound = 600.0;
    /// Larger pictures are refused rather than decoded.
    static constexpr int LargestSide = 4096;

    explicit VideoStream(std::string path);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    /// Why the file would not play (it does not open, or no picture of it decodes); empty when it
    /// would. Waits for the first picture, so for files that were just written whole.
    static std::optional<std::string> Check(const std::string& path);

    /// The file is open, its sound decoded, and its first picture is queued or it has none.
    bool opened() const;
    /// Set once decoding failed; the stream then yields nothing more.
    std::optional<std::string> error() const;
    /// Decoding reached the end of the file and every picture was taken.
    bool ended() const;
    /// The video's own size.
    int width() const;
    int height() const;
    /// The size pictures are converted to from the next one on (the video's own until set);
    /// clamped to 1 .. `LargestSide` a side.
    void SetOutputSize(int width, int height);
    /// Null when the video has no sound.
    std::shared_ptr<const AudioSamples> sound() const;

    /// Takes the queued pictures due at `time` and keeps the last into `frame`, whose old pixels
    /// go back to be used again; how many were taken (those before the last were due too late to
    /// be shown).
    int TakeDue(double time, VideoFrame& frame);
    /// Pixels the caller is done with, to be converted into again.
    void Recycle(std::vector<std::uint8_t> pixels);
    /// Starts again from the first picture.
    void Rewind();

private:
    void Run();
    /// A buffer to convert into: a recycled one when there is one.
    std::vector<std::uint8_t> TakeBuffer();
    void Fail(std::string reason);

    std::string _path;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<VideoFrame> _queue;
    std::vector<std::vector<std::uint8_t>> _spare;
    std::shared_ptr<const AudioSamples> _sound;
    std::optional<std::string> _error;
    int _width = 0;
    int _height = 0;
    int _outputWidth = 0;
    int _outputHeight = 0;
    bool _opened = false;
    bool _decodedAll = false;
    bool _rewind = false;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace platform
