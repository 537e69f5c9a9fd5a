#pragma once

#include "platform/video/VideoDecoding.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The video decoding module (FFmpeg and the libraries under it, tens of megabytes resident),
/// loaded on the first video rather than at start: from the install tree beside the program
/// (`GLOOMFEN_MODULES_FROM_PROGRAM`), or, for a program that lives in the build tree, from the
/// build tree. Loaded once and kept; when it cannot load, the reason is logged once and every
/// video fails with it.
class VideoModule {
public:
    /// A decoding of the file, or a stand-in that reports why videos cannot play.
    static std::unique_ptr<VideoDecoding> Open(const std::string& path);
    /// The module's library names and versions; empty when it cannot load.
    static std::vector<std::pair<std::string, std::string>> LibraryVersions();
};

} // namespace platform
