#pragma once

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// One decoded picture of a video, rows from the top, at its time stamp, at the size it is shown.
struct VideoFrame {
    double time = 0.0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// What decodes a video file: the decoding module's (`VideoModule`), or a stand-in that only
/// reports why there is none. `VideoStream` says what each call does.
class VideoDecoding {
public:
    static constexpr std::size_t QueuedFrames = 4;
    static constexpr std::size_t DecodedAhead = 2;
    static constexpr double LongestSound = 600.0;
    static constexpr int LargestSide = 4096;

    virtual ~VideoDecoding() = default;

    virtual bool opened() const = 0;
    virtual bool soundDecoded() const = 0;
    virtual std::optional<std::string> error() const = 0;
    virtual std::optional<std::string> unplayable() const = 0;
    virtual bool ended() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void SetOutputSize(int width, int height) = 0;
    virtual std::shared_ptr<const AudioSamples> sound() const = 0;
    virtual int TakeDue(double time, VideoFrame& frame) = 0;
    virtual void Rewind() = 0;
};

/// The decoding module's entry points, looked up by these names.
using OpenVideoFunction = VideoDecoding* (*)(const char* path);
using VideoLibraryVersionsFunction = const char* (*)();
inline constexpr const char* OpenVideoName = "GloomfenOpenVideo";
inline constexpr const char* VideoLibraryVersionsName = "GloomfenVideoLibraryVersions";

} // namespace platform
