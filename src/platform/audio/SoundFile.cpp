/*
 * Opens a sound through libsndfile and decodes it to interleaved 16-bit frames. Open checks the
 * header before it builds the object, which then owns the file and the handle; Read and Seek move
 * that handle's one read position.
 */
#include "platform/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace platform {

std::unique_ptr<SoundFile> SoundFile::Open(const std::filesystem::path& path, std::string& error) {
    ReadableFile opened = ReadableFile::Open(path, FileKind::Sound);
    if (!opened.isOpen()) {
        error = opened.error();
        return nullptr;
    }
    SF_INFO info{};
    // SF_FALSE leaves the descriptor to `opened`: sf_close does not close it, so the ReadableFile
    // has to live as long as the handle.
    SNDFILE* sound = sf_open_fd(opened.fd(), SFM_READ, &info, SF_FALSE);
    if (sound == nullptr) {
        // With no handle to ask, null fetches the error of the failed open.
        error = "\"" + path.string() + "\": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(sound);
        error = "\"" + path.string() + "\": unsupported length or format";
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(
        new SoundFile(std::move(opened), sound, info.channels, info.samplerate, info.frames));
}

SoundFile::SoundFile(ReadableFile file, sf_private_tag* sound, int channels, int frequency,
                     std::int64_t frames)
    : _file(std::move(file)), _sound(sound), _channels(channels), _frequency(frequency), _frames(frames) {}

SoundFile::~SoundFile() {
    sf_close(_sound);
}

std::int64_t SoundFile::Read(std::int16_t* out, std::int64_t frames) {
    _decoded.resize(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0) * _channels));
    const sf_count_t read = std::max<sf_count_t>(sf_readf_float(_sound, _decoded.data(), frames), 0);
    std::transform(_decoded.begin(), _decoded.begin() + static_cast<std::ptrdiff_t>(read * _channels), out,
                   [](float value) {
                       // Clamping first keeps values beyond full scale from overflowing the short:
                       // 1.2 becomes 32767, and 0.5 becomes 16384.
                       return static_cast<std::int16_t>(
                           std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
                   });
    return read;
}

bool SoundFile::Seek(std::int64_t frame) {
    return sf_seek(_sound, frame, SEEK_SET) == frame;
}

} // namespace platform
