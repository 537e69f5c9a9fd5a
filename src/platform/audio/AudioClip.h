#pragma once

#include "platform/resources/DataAsset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Decoded sound: interleaved 16-bit frames. Shared between a clip and the voices playing it, so a
/// voice never outlives the samples it reads.
struct AudioSamples {
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> interleaved;

    std::int64_t frames() const {
        return channels > 0 ? static_cast<std::int64_t>(interleaved.size()) / channels : 0;
    }
};

/// A sound asset. Clips are decoded whole when loaded (they are short), so playing one never waits
/// on a file.
class AudioClip final : public DataAsset {
public:
    AudioClip();
    AudioClip(const AudioClip& other) = default;

    /// Decodes a WAV, OGG or FLAC file; null with a logged error when it cannot be read.
    static std::unique_ptr<AudioClip> LoadFile(const std::filesystem::path& path);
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
