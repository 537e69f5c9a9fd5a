#pragma once

#include "platform/resources/DataAsset.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Decoded sound: interleaved 16-bit frames. Shared between a clip and the voices playing it, so a
/// voice never outlives the samples it reads. A long sound may instead be streamed: it holds no
/// frames, only the file each voice reads as it plays.
struct AudioSamples {
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> interleaved;
    /// Set for a streamed sound, with its length.
    std::filesystem::path streamedFrom;
    std::int64_t streamedFrames = 0;

    bool streamed() const { return !streamedFrom.empty(); }
    std::int64_t frames() const {
        if (streamed()) {
            return streamedFrames;
        }
        return channels > 0 ? static_cast<std::int64_t>(interleaved.size()) / channels : 0;
    }
};

/// A sound asset. Short clips are decoded whole when loaded, so playing one never waits on a file;
/// the content's long ones (music, ambience) are streamed, as a minute of decoded stereo is 10 MB
/// (twice over with the device's copy).
class AudioClip final : public DataAsset {
public:
    AudioClip();
    AudioClip(const AudioClip& other) = default;

    /// How long a content sound must be to be streamed.
    static constexpr double StreamedSeconds = 5.0;

    /// Decodes a WAV, OGG or FLAC file, or, when it lasts longer than `streamLongerThan` seconds,
    /// reads it through once (so a damaged one is found now) and streams it; null with a logged
    /// error when it cannot be read.
    static std::unique_ptr<AudioClip>
    LoadFile(const std::filesystem::path& path,
             double streamLongerThan = std::numeric_limits<double>::infinity());
    /// A clip of the given samples (frames interleaved by channel).
    static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> interleaved);

    /// In seconds.
    float length() const;
    /// Sample frames (one sample per channel each).
    std::int64_t samples() const { return _samples->frames(); }
    int frequency() const { return _samples->frequency; }
    int channels() const { return _samples->channels; }
    const std::shared_ptr<const AudioSamples>& data() const { return _samples; }

private:
    std::shared_ptr<const AudioSamples> _samples;
};

} // namespace platform
