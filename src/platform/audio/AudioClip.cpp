#include "platform/audio/AudioClip.h"

#include "platform/TypeRegistrations.h"
#include "platform/files/ReadableFile.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace platform {

void RegisterAudioClipTypes() {
    RegisterClass<AudioClip, DataAsset>("AudioClip");
}

namespace {

// Long enough for a music loop, short enough that a broken header cannot make us allocate wildly.
constexpr sf_count_t MaximumFrames = 48000LL * 60 * 10;

} // namespace

AudioClip::AudioClip() : _samples(std::make_shared<AudioSamples>()) {}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    ReadableFile opened = ReadableFile::Open(path, FileKind::Sound);
    if (!opened.isOpen()) {
        Log::Error("cannot read sound " + opened.error());
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(opened.fd(), SFM_READ, &info, SF_FALSE);
    if (file == nullptr) {
        Log::Error("cannot read sound \"" + path.string() + "\": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 || info.frames > MaximumFrames) {
        sf_close(file);
        Log::Error("cannot read sound \"" + path.string() + "\": unsupported length or format");
        return nullptr;
    }
    // Read as floats in [-1, 1] whatever the file holds: reading float files straight as shorts
    // would either truncate them to silence or stretch them to the file's own peak.
    std::vector<float> decoded(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, decoded.data(), info.frames);
    sf_close(file);
    if (read < info.frames || info.frames == 0) {
        Log::Error("the sound \"" + path.string() +
                   "\" is damaged: " + std::to_string(std::max<sf_count_t>(read, 0)) + " of its " +
                   std::to_string(info.frames) + " frames could be read");
        return nullptr;
    }
    decoded.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * info.channels));
    std::vector<std::int16_t> interleaved(decoded.size());
    std::transform(decoded.begin(), decoded.end(), interleaved.begin(), [](float value) {
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    });
    return Create(path.stem().string(), info.channels, info.samplerate, std::move(interleaved));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> interleaved) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    auto samples = std::make_shared<AudioSamples>();
    samples->channels = std::max(channels, 1);
    samples->frequency = std::max(frequency, 1);
    samples->interleaved = std::move(interleaved);
    clip->_samples = std::move(samples);
    return clip;
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples()) / frequency());
}

} // namespace platform
