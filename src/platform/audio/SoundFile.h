#pragma once

#include "platform/files/ReadableFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace platform {

/// A WAV, OGG or FLAC file open for reading in interleaved 16-bit frames, as clips hold them:
/// read as floats in [-1, 1] whatever the file holds (reading float files straight as shorts would
/// truncate them to silence or stretch them to the file's own peak), then rounded.
class SoundFile {
public:
    /// Null, with `error` naming the file, when it cannot be opened as a sound.
    static std::unique_ptr<SoundFile> Open(const std::filesystem::path& path, std::string& error);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    /// As the header says.
    std::int64_t frames() const { return _frames; }

    /// Up to `frames` frames into `out` (room for frames times channels); how many came, 0 at the
    /// end or on a fault.
    std::int64_t Read(std::int16_t* out, std::int64_t frames);
    /// False when the file cannot go there.
    bool Seek(std::int64_t frame);

private:
    SoundFile(ReadableFile file, sf_private_tag* sound, int channels, int frequency, std::int64_t frames);

    ReadableFile _file;
    sf_private_tag* _sound;
    int _channels;
    int _frequency;
    std::int64_t _frames;
    std::vector<float> _decoded;
};

} // namespace platform
