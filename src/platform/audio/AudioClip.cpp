/*
 * Builds sound clips from files or from ready samples. LoadFile checks the length, chooses between
 * decoding whole and streaming, and reads every frame either way before it accepts the file. Both
 * routes end in Create, and a streamed clip then has its empty samples replaced by ones that name
 * the file.
 */
#include "platform/audio/AudioClip.h"

#include "platform/TypeRegistrations.h"
#include "platform/audio/SoundFile.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace platform {

void RegisterAudioClipTypes() {
    RegisterClass<AudioClip, DataAsset>("AudioClip");
}

namespace {

// Long enough for a music loop, short enough that a broken header cannot make us allocate wildly.
constexpr std::int64_t MaximumFrames = 48000LL * 60 * 10;
// The piece a streamed sound is read through in when it loads.
constexpr std::int64_t ReadThroughFrames = 16384;

} // namespace

// A new clip holds an empty sample block, never null, because the getters dereference it
// unchecked.
AudioClip::AudioClip() : _samples(std::make_shared<AudioSamples>()) {}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, double streamLongerThan) {
    std::string error;
    const auto file = SoundFile::Open(path, error);
    if (file == nullptr) {
        Log::Error("cannot read sound " + error);
        return nullptr;
    }
    // The limit is 28,800,000 frames, ten minutes at 48 kHz, and applies to streamed sounds as
    // well.
    if (file->frames() > MaximumFrames) {
        Log::Error("cannot read sound \"" + path.string() + "\": unsupported length or format");
        return nullptr;
    }
    // With a limit of 5 seconds at 44100 Hz the border is 220500 frames: exactly that many are
    // decoded whole, one more is streamed. The default of infinity never streams.
    const bool streamed = static_cast<double>(file->frames()) > streamLongerThan * file->frequency();
    // A streamed sound needs room for one piece only, which each pass of the loop overwrites.
    std::vector<std::int16_t> interleaved(static_cast<std::size_t>(
        (streamed ? std::min<std::int64_t>(file->frames(), ReadThroughFrames) : file->frames()) *
        file->channels()));
    std::int64_t read = 0;
    if (streamed) {
        // Read through in pieces only to know every frame reads; the voices read it again.
        for (std::int64_t piece = 0; read < file->frames(); read += piece) {
            piece = file->Read(interleaved.data(),
                               std::min<std::int64_t>(ReadThroughFrames, file->frames() - read));
            if (piece == 0) {
                break;
            }
        }
    } else {
        read = file->Read(interleaved.data(), file->frames());
    }
    // A file without frames is refused too, though its read count matches.
    if (read < file->frames() || file->frames() == 0) {
        Log::Error("the sound \"" + path.string() + "\" is damaged: " + std::to_string(read) + " of its " +
                   std::to_string(file->frames()) + " frames could be read");
        return nullptr;
    }
    if (!streamed) {
        return Create(path.stem().string(), file->channels(), file->frequency(), std::move(interleaved));
    }
    auto clip = Create(path.stem().string(), file->channels(), file->frequency(), {});
    // The clip's samples are const, so a copy that carries over channels and frequency is filled
    // in and swapped in.
    auto samples = std::make_shared<AudioSamples>(*clip->_samples);
    samples->streamedFrom = path;
    samples->streamedFrames = file->frames();
    clip->_samples = std::move(samples);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> interleaved) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    auto samples = std::make_shared<AudioSamples>();
    // At least 1 for both, so that the divisions in frames() and length() never divide by zero.
    samples->channels = std::max(channels, 1);
    samples->frequency = std::max(frequency, 1);
    samples->interleaved = std::move(interleaved);
    clip->_samples = std::move(samples);
    return clip;
}

float AudioClip::length() const {
    // Divided as double because a float holds whole numbers exactly only up to 16,777,216, fewer
    // than a long clip may have. 66150 frames at 44100 Hz give 1.5.
    return static_cast<float>(static_cast<double>(samples()) / frequency());
}

} // namespace platform
