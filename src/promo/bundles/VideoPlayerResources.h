#pragma once

#include "platform/object/Ref.h"
#include "platform/video/VideoPlayer.h"
#include "promo/bundles/AssetsResources.h"

namespace Tamboro::Tools {

/// Points the first video player of its hierarchy at the first cached ".mp4" of its files; while
/// none is cached it fetches them again, and so on until one arrives (or it gives up).
class VideoPlayerResources : public AssetsResources {
public:
    platform::Ref<platform::VideoPlayer> vp;
    bool init = false;

    VideoPlayerResources() = default;
    VideoPlayerResources(const VideoPlayerResources& other) = default;

    void Load() override;
};

} // namespace Tamboro::Tools
