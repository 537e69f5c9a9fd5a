#pragma once

#include "platform/video/VideoDecoding.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

/// A local video file decoded on worker threads of its own: its sound whole when it opens (a
/// promotion's few seconds; longer sound is cut at `LongestSound`), its pictures a few at a time
/// into a small bounded queue, so memory stays flat however long the video is. Pictures are
/// converted beside the decoding, straight to the size they are shown at, into buffers handed
/// back and used again, so playing allocates nothing. A file that is damaged or cut short ends the stream
/// with an error; it never hangs the reader. The decoding lives in a module loaded on the first
/// video (`VideoModule`); without it every stream fails at once with the reason.
class VideoStream {
public:
    static constexpr std::size_t QueuedFrames = VideoDecoding::QueuedFrames;
    /// Decoded pictures waiting for their conversion.
    static constexpr std::size_t DecodedAhead = VideoDecoding::DecodedAhead;
    static constexpr double LongestSound = VideoDecoding::LongestSound;
    /// Larger pictures are refused rather than decoded.
    static constexpr int LargestSide = VideoDecoding::LargestSide;

    explicit VideoStream(std::string path);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    /// The file is open and its first picture is queued, or it failed.
    bool opened() const { return _decoding->opened(); }
    /// The sound is decoded, or there is none; it comes a little after the first picture.
    bool soundDecoded() const { return _decoding->soundDecoded(); }
    /// Set once decoding failed; the stream then yields nothing more.
    std::optional<std::string> error() const { return _decoding->error(); }
    /// Once opened: why the file would not play (it does not open, or no picture of it
    /// decodes); empty when it would.
    std::optional<std::string> unplayable() const { return _decoding->unplayable(); }
    /// Decoding reached the end of the file and every picture was taken.
    bool ended() const { return _decoding->ended(); }
    /// The video's own size.
    int width() const { return _decoding->width(); }
    int height() const { return _decoding->height(); }
    /// The size pictures are converted to from the next one on (the video's own until set);
    /// clamped to 1 .. `LargestSide` a side.
    void SetOutputSize(int width, int height) { _decoding->SetOutputSize(width, height); }
    /// Null when the video has no sound, or until it is decoded.
    std::shared_ptr<const AudioSamples> sound() const { return _decoding->sound(); }

    /// Takes the queued pictures due at `time` and keeps the last into `frame`, whose old pixels
    /// go back to be used again; how many were taken (those before the last were due too late to
    /// be shown).
    int TakeDue(double time, VideoFrame& frame) { return _decoding->TakeDue(time, frame); }
    /// Starts again from the first picture.
    void Rewind() { _decoding->Rewind(); }

private:
    std::unique_ptr<VideoDecoding> _decoding;
};

} // namespace platform
