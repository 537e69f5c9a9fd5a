// What the game looks up in the video module; nothing else of it is seen from outside.
#include "platform/video/ffmpeg/FfmpegVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>

namespace {

// FFmpeg packs its versions as major << 16 | minor << 8 | micro.
std::string Packed(unsigned version) {
    return std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xff) + "." +
           std::to_string(version & 0xff);
}

} // namespace

extern "C" __attribute__((visibility("default"))) platform::VideoDecoding*
GloomfenOpenVideo(const char* path) {
    return new platform::FfmpegVideo(path);
}

extern "C" __attribute__((visibility("default"))) const char* GloomfenVideoLibraryVersions() {
    static const std::string versions =
        "libavformat " + Packed(avformat_version()) + "\nlibavcodec " + Packed(avcodec_version()) + "\n";
    return versions.c_str();
}
